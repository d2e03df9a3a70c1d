// Host reports made by hand: the desktop's --input script hands every line
// "FRAME host WORDS..." here (the words after "host"), so a scripted run can
// make any report a real host would:
//
//   host video STATE [TAG]    heyzapVideoCompleted(TAG or "desktop", STATE);
//                             STATE is a code or one of completed (0),
//                             cancelled (1), ended (2), available (5)
//   host share_finished [0|1] onShareDidFinish (success unless 0)
//   host games_status STATUS  the games service's connection status
//
// The flag and STATUS are whole numbers. A video report also keeps
// the desktop video service in step (an outcome ends a shown stand-in
// without its own report; 5 makes a video ready). Reports go through the
// same entry as the host's, so numbers the game does not know are delivered
// and ignored there, as on a phone. An unknown report or bad arguments are
// refused by checkHostReport, which the script reader calls on every line,
// so a bad line stops the run before it starts.
#pragma once

#include <string>
#include <vector>

namespace plinkzar::platform::desktop {

struct HostReportForm {
    const char* name;      // the first word
    const char* arguments; // the words that follow, as usage shows them
    const char* meaning;
};

/// Every report a script may make, in the order usage lists them.
const std::vector<HostReportForm>& hostReportForms();
/// "" when words (after "host") make a report handleHostReport takes; else
/// why not, naming the report and its arguments.
std::string checkHostReport(const std::vector<std::string>& words);
/// Makes the report; false (and nothing done) when checkHostReport refuses it.
bool handleHostReport(const std::vector<std::string>& words);

} // namespace plinkzar::platform::desktop
