// The previews of the play frame: motion, death and checkpoint, the hoist ride and the snorkel.
#include "diagnostics/modes.hpp"

namespace pelko {

// Until its drawing exists each mode here fails plainly.
Status run_motion_preview(bool, std::ostream&) {
    return std::string("--motion-preview is not built yet in this version of the game");
}
Status run_death_preview(bool, std::ostream&) {
    return std::string("--death-preview is not built yet in this version of the game");
}
Status run_hoist_preview(std::ostream&) {
    return std::string("--hoist-preview is not built yet in this version of the game");
}
Status run_snorkel_preview(const Game&, std::ostream&) {
    return std::string("--snorkel-preview is not built yet in this version of the game");
}

}  // namespace pelko
