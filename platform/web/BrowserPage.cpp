#include "platform/web/BrowserPage.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "platform/NativeHelper.h"
#include "platform/desktop/DesktopOpener.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(int, plinkzar_open_tab, (const char* url), {
    var w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return w === null ? 0 : 1;
});

// Share sheet with the file where the browser can share files; otherwise a
// download. Either way plinkzar_share_finished(ok) follows.
EM_JS(void, plinkzar_share_picture, (const char* path, const char* text, const char* name), {
    var finish = function(ok) { Module._plinkzar_share_finished(ok ? 1 : 0); };
    var bytes;
    try {
        bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
        console.warn("share: no picture at " + UTF8ToString(path));
        setTimeout(function() { finish(false); }, 0);
        return;
    }
    var shareText = UTF8ToString(text);
    var fileName = UTF8ToString(name);
    var blob = new Blob([bytes], {type: "image/png"});
    var file = null;
    try { file = new File([blob], fileName, {type: "image/png"}); } catch (e) {}
    var data = file ? {files: [file], text: shareText} : null;
    var note = function(how) {
        if (Module.plinkzar) Module.plinkzar.lastShare = {how: how, name: fileName, text: shareText, bytes: bytes.length};
    };
    if (data && navigator.share && navigator.canShare && navigator.canShare(data)) {
        note("sheet");
        navigator.share(data).then(function() { finish(true); }, function() { finish(false); });
        return;
    }
    var link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
    note("download");
    setTimeout(function() { finish(true); }, 0);
});
// clang-format on

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void plinkzar_share_finished(int ok) {
    // Called from a browser task outside the frame: the game hears it on its
    // next frame, as it would hear the host activity.
    engine::Director::getInstance().getScheduler().performInMainThread(
        [ok] { plinkzar::platform::NativeHelper::shareDidFinish(ok != 0); });
}

namespace plinkzar::platform::web {

bool BrowserPage::openInNewTab(const std::string& url) {
    if (!desktop::DesktopOpener::isWebLink(url)) {
        engine::log("BrowserPage: not a web link: %s", url.c_str());
        return false;
    }
    return plinkzar_open_tab(url.c_str()) != 0;
}

void BrowserPage::sharePicture(const std::string& path, const std::string& text) {
    // The file keeps its own name ("snapshot.png") in the sheet and the download.
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    plinkzar_share_picture(path.c_str(), text.c_str(), name.empty() ? kFallbackName : name.c_str());
}

} // namespace plinkzar::platform::web
