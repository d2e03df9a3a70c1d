/*
 * Layers the browser's host bridge and link handler over the desktop platform, and takes the
 * layers off again in the opposite order.
 */
#include "platform/web/WebPlatform.h"

#include "engine/director/Application.h"
#include "platform/NativeHelper.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/WebHostBridge.h"

#include <memory>

namespace plinkzar::platform::web {

void WebPlatform::install() {
    desktop::DesktopPlatform::Options options;
    options.window = false; // nothing to start on the machine: the page opens what is opened
    desktop::DesktopPlatform::install(options);
    // Must follow the desktop install: the bridge in place at this moment becomes the inner one,
    // which gets the calls the page does not answer.
    NativeHelper::setHostBridge(
        std::make_shared<WebHostBridge>(NativeHelper::getHostBridge(), options.pages));
    engine::Application::getInstance().setOpenURLHandler(
        [](const std::string& url) { return BrowserPage::openInNewTab(url); });
}

void WebPlatform::uninstall() {
    engine::Application::getInstance().setOpenURLHandler(nullptr);
    // The wrapper is dropped before the desktop platform that it was built on is taken down.
    NativeHelper::setHostBridge(nullptr);
    desktop::DesktopPlatform::uninstall();
}

} // namespace plinkzar::platform::web
