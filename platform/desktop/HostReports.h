// Host reports made by hand: the desktop's --input script hands every line
// "FRAME host WORDS..." here (the words after "host"), so a scripted run can
// make any report a real host would:
//
//   host video STATE [TAG]   heyzapVideoCompleted(TAG or "desktop", STATE);
//                            STATE is a code or one of completed (0),
//                            cancelled (1), ended (2), available (5)
//   host share_finished [0|1] onShareDidFinish (success unless 0)
//   host games_status STATUS the games service's connection status
//
// A video report also keeps the desktop video service in step (an outcome
// ends a shown stand-in without its own report; 5 makes a video ready).
// Reports go through the same entry as the host's, so codes the game does
// not know are delivered and ignored there. Malformed lines and unknown
// reports return false and do nothing.
#pragma once

#include <string>
#include <vector>

namespace plinkzar::platform::desktop {

bool handleHostReport(const std::vector<std::string>& words);

} // namespace plinkzar::platform::desktop
