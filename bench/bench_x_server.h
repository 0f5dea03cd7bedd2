#pragma once
// The one private X server (Xvfb) the benchmarks of real windows share.
#include <string>

#include "xvfb_session.h"

namespace tarvo::bench {

// The server, started at the first call; none, with the reason (for
// SkipWithError), when it cannot start.
const test::XvfbSession* XServer(std::string& reason);

}  // namespace tarvo::bench
