// The contract with the host activity in one table: the static host methods
// the bridge calls and the two native methods the host calls back, each
// with its JNI signature. PlatformManager and NativeHelper take their names
// from here, the desktop host answers exactly these, and the tests check the
// Java host classes against it, so the sides cannot drift apart.
#pragma once

#include <array>

namespace plinkzar::platform {

struct HostMethod {
    const char* name;
    const char* signature;
};

struct HostContract {
    // The call shapes of NativeHelper.
    static constexpr const char* kNoArguments = "()V";
    static constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
    static constexpr const char* kBoolResult = "()Z";

    // Host methods (static methods of the host activity class).
    static constexpr HostMethod showShareImageWithText{"showShareImageWithText", kTwoTexts};
    static constexpr HostMethod fetchHeyzapVideoAd{"fetchHeyzapVideoAd", kNoArguments};
    static constexpr HostMethod isHeyzapAvailable{"isHeyzapAvailable", kBoolResult};
    static constexpr HostMethod showHeyzapVideoAdWithCallBack{"showHeyzapVideoAdWithCallBack",
                                                              kNoArguments};
    static constexpr HostMethod open_facebook{"open_facebook", kNoArguments};
    static constexpr HostMethod open_twitter{"open_twitter", kNoArguments};

    static constexpr std::array<HostMethod, 6> hostMethods{
        showShareImageWithText,        fetchHeyzapVideoAd, isHeyzapAvailable,
        showHeyzapVideoAdWithCallBack, open_facebook,      open_twitter};

    // Native methods the host declares and calls (implemented by NativeHelper).
    static constexpr HostMethod onShareDidFinish{"onShareDidFinish", "(Z)V"};
    static constexpr HostMethod heyzapVideoCompleted{"heyzapVideoCompleted",
                                                     "(Ljava/lang/String;I)V"};

    static constexpr std::array<HostMethod, 2> nativeMethods{onShareDidFinish,
                                                             heyzapVideoCompleted};
};

} // namespace plinkzar::platform
