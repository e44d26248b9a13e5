// The preview exports. Each mode is recognised by the command line now and
// fails plainly until its drawing exists.
#include "diagnostics/modes.hpp"

namespace pelko {

namespace {
Status not_built(std::string_view option) {
    return std::string(option) + " is not built yet in this version of the game";
}
}  // namespace

Status run_boss_preview(std::ostream&) {
    return not_built("--boss-preview");
}
Status run_snorkel_preview(const Game&, std::ostream&) {
    return not_built("--snorkel-preview");
}
Status run_ending_preview(std::ostream&) {
    return not_built("--ending-preview");
}
Status run_campaign_preview(bool, std::ostream&) {
    return not_built("--campaign-preview");
}
Status run_motion_preview(bool, std::ostream&) {
    return not_built("--motion-preview");
}
Status run_death_preview(bool, std::ostream&) {
    return not_built("--death-preview");
}
Status run_hoist_preview(std::ostream&) {
    return not_built("--hoist-preview");
}
Status run_weather_preview(std::ostream&) {
    return not_built("--weather-preview");
}
Status run_title_preview(Framebuffer&, std::ostream&) {
    return not_built("--title-preview");
}

}  // namespace pelko
