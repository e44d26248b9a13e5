// The campaign preview: every scene, the repaired crossing, the map and the journal pages.
#include "diagnostics/modes.hpp"

namespace pelko {

// Until its drawing exists each mode here fails plainly.
Status run_campaign_preview(bool, std::ostream&) {
    return std::string("--campaign-preview is not built yet in this version of the game");
}

}  // namespace pelko
