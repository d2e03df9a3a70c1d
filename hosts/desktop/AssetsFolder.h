// Where the game's packaged assets are. --assets names the folder; without
// it the host looks beside its own executable: first where an install puts
// them (<prefix>/share/plinkzar/assets for <prefix>/bin/plinkzar), then
// where a build tree has them (build/assets for
// build/hosts/desktop/plinkzar). Both places are relative to the
// executable, so a build tree or an install can be moved as a whole: no
// absolute path is built in.
//
// Only the folder is found here; whether it holds every file the game needs
// is checked by the launch, which names each missing one.
#pragma once

#include <string>
#include <vector>

namespace desktop {

class AssetsFolder {
public:
    /// The folders, relative to the executable's folder, tried in order
    /// when no folder is given.
    static std::vector<std::string> besideExecutable();
    /// The folder of the running executable, ending with '/'; "" when the
    /// system cannot say.
    static std::string executableFolder();

    /// The assets folder to read: `given` when it is a folder, else the
    /// first of besideExecutable() below `executableFolder` that is one.
    /// "" with `error` saying what is wrong and what to do when there is
    /// none.
    static std::string locate(const std::string& given, const std::string& executableFolder,
                              std::string& error);
};

} // namespace desktop
