// A pipe whose ends no started program inherits.
#pragma once

namespace orvex::platform {

// pipe with both ends closed on exec: 0, or -1 with errno.
int MakePipe(int (&Ends)[2]);

}  // namespace orvex::platform
