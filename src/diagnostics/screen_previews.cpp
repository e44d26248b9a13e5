// The previews of the full-screen pages: the title animation and the ending.
#include "diagnostics/modes.hpp"

namespace pelko {

// Until its drawing exists each mode here fails plainly.
Status run_title_preview(Framebuffer&, std::ostream&) {
    return std::string("--title-preview is not built yet in this version of the game");
}
Status run_ending_preview(std::ostream&) {
    return std::string("--ending-preview is not built yet in this version of the game");
}

}  // namespace pelko
