#include "music/wav.hpp"

namespace pelko {

Status write_music_preview(const std::string&) {
    return std::string("--music-preview is not built yet in this version of the game");
}

}  // namespace pelko
