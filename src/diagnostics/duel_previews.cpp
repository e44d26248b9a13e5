// The previews of the storm coast and the belfry duel.
#include "diagnostics/modes.hpp"

namespace pelko {

// Until its drawing exists each mode here fails plainly.
Status run_weather_preview(std::ostream&) {
    return std::string("--weather-preview is not built yet in this version of the game");
}
Status run_boss_preview(std::ostream&) {
    return std::string("--boss-preview is not built yet in this version of the game");
}

}  // namespace pelko
