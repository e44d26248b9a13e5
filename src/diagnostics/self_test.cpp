// The headless self-test of the opening chapter.
#include "diagnostics/modes.hpp"

namespace pelko {

Status run_self_test(std::ostream&) {
    return std::string("--self-test is not built yet in this version of the game");
}

}  // namespace pelko
