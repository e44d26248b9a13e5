// The music preview: twelve seconds of the tune as a mono 16-bit WAV file.
#pragma once

#include <string>

#include "world/status.hpp"

namespace pelko {

Status write_music_preview(const std::string& path);

}  // namespace pelko
