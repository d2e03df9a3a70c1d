/*
 * Answers the share and the two social-page calls with the browser page and passes every other
 * call to the wrapped bridge. A call counts as one of the three only when its name and signature
 * both match, so a namesake with another signature goes on to the inner bridge.
 */
#include "platform/web/WebHostBridge.h"

#include "platform/HostContract.h"
#include "platform/web/BrowserPage.h"

#include <cstring>
#include <utility>

namespace plinkzar::platform::web {

namespace {

bool is(const HostMethod& m, const char* method, const char* signature) {
    return std::strcmp(m.name, method) == 0 && std::strcmp(m.signature, signature) == 0;
}

} // namespace

WebHostBridge::WebHostBridge(std::shared_ptr<HostBridge> inner,
                             desktop::DesktopHostBridge::Pages pages)
    : inner_(std::move(inner)), pages_(std::move(pages)) {}

bool WebHostBridge::callVoid(const char* method, const char* signature,
                             std::span<const char* const> texts) {
    if (method == nullptr || signature == nullptr) {
        return false;
    }
    // The count is checked before texts[0] and texts[1] are read; a share with any other count
    // falls through to the inner bridge.
    if (is(HostContract::showShareImageWithText, method, signature) && texts.size() == 2) {
        BrowserPage::sharePicture(texts[1], texts[0]); // the host gets the text first
        return true;
    }
    if (is(HostContract::open_facebook, method, signature)) {
        // The result is dropped: true tells the caller the method was recognised, not that a tab
        // opened.
        BrowserPage::openInNewTab(pages_.facebook);
        return true;
    }
    if (is(HostContract::open_twitter, method, signature)) {
        BrowserPage::openInNewTab(pages_.twitter);
        return true;
    }
    return inner_ && inner_->callVoid(method, signature, texts);
}

std::optional<bool> WebHostBridge::callBool(const char* method, const char* signature) {
    return inner_ ? inner_->callBool(method, signature) : std::nullopt;
}

} // namespace plinkzar::platform::web
