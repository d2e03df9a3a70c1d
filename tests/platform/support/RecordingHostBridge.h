// A host for tests without a Java VM: answers the host methods of the
// contract (with their exact signatures), records each call as
// "method(arg, ...)" and says a video is ready when told so.
#pragma once

#include "platform/HostBridge.h"
#include "platform/HostContract.h"

#include <cstring>
#include <string>
#include <vector>

namespace plinkzar_test {

class RecordingHostBridge : public plinkzar::platform::HostBridge {
public:
    bool videoReady = false;
    std::vector<std::string> calls;
    /// Also written to, when set, so a test can order host calls among
    /// other events.
    std::vector<std::string>* events = nullptr;

    bool callVoid(const char* method, const char* signature,
                  std::span<const char* const> texts) override {
        if (!known(method, signature)) {
            return false;
        }
        std::string line = std::string(method) + "(";
        for (size_t i = 0; i < texts.size(); ++i) {
            line += (i > 0 ? ", " : "") + std::string(texts[i]);
        }
        record(line + ")");
        return true;
    }

    std::optional<bool> callBool(const char* method, const char* signature) override {
        if (!known(method, signature)) {
            return std::nullopt;
        }
        record(std::string(method) + "()");
        return videoReady;
    }

private:
    static bool known(const char* method, const char* signature) {
        for (const plinkzar::platform::HostMethod& m :
             plinkzar::platform::HostContract::hostMethods) {
            if (std::strcmp(m.name, method) == 0 && std::strcmp(m.signature, signature) == 0) {
                return true;
            }
        }
        return false;
    }
    void record(const std::string& line) {
        calls.push_back(line);
        if (events != nullptr) {
            events->push_back("host " + line);
        }
    }
};

} // namespace plinkzar_test
