#include "main/window.hpp"

namespace pelko {

Status run_windowed(WindowedStart&) {
    return std::string("the windowed game is not built yet in this version");
}

}  // namespace pelko
