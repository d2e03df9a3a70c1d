// The host bridge through a real Java VM: a test host class with the class
// path of the host activity records every host call, and makes the host's
// reports by calling the two native methods, which the VM binds to the
// exported entry points of this process by their JNI names.
#include "EmbeddedJvm.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/jni/JniHelper.h"
#include "platform/HostActivityClass.h"
#include "platform/HostContract.h"
#include "platform/HostEntryPoints.h"
#include "platform/JniHostBridge.h"
#include "platform/NativeHelper.h"
#include "platform/PlatformManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using namespace plinkzar;

// The test host loads the game's native library by this name; in this
// process its code is linked in, so the VM treats it as a built-in library
// and finds the entry points among the process's exported symbols.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_plinkzar(JavaVM* /*vm*/, void* /*reserved*/) {
    // For a library linked into the process, the VM accepts only version 1.8 or later from this
    // function.
    return JNI_VERSION_1_8;
}

namespace {

using platform::NativeHelper;
using platform::PlatformManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kBareHost = "org/plinkzar/platformtest/BareHost";
constexpr const char* kMismatchedHost = "org/plinkzar/platformtest/MismatchedHost";

// Tests call the game's side through PlatformManager or NativeHelper and read what the Java host
// recorded, or make the Java host report and then run a frame. The VM, the callback slots and the
// director belong to the process and outlast each test, so SetUp resets the bridge, the record and
// the video flag.
class HostBridgeJniTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_ = plinkzar_test::EmbeddedJvm::env(PLINKZAR_TEST_CLASS_PATH);
        ASSERT_NE(env_, nullptr);
        // Null selects the default bridge, which calls the host activity class. A test that
        // installed a bridge to another class must not affect the next one.
        NativeHelper::setHostBridge(nullptr);
        // The result is dropped on purpose: this takes away the calls an earlier test left on the
        // Java side.
        hostCalls();
        setVideoReady(false);
        // The sink captures this fixture, so TearDown has to remove it before the fixture is gone.
        engine::setLogSink([this](const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        NativeHelper::setHostBridge(nullptr);
        // No test may leave a Java exception pending, because most JNI calls are not allowed while
        // one is.
        EXPECT_FALSE(env_->ExceptionCheck());
    }

    // Calls a static method of a Java class the way a test (not the game)
    // does, failing the test on a Java exception.
    void callStatic(const char* classPath, const char* name, const char* signature,
                    std::function<void(jclass, jmethodID)> call) {
        auto method = engine::JniHelper::findStaticMethod(classPath, name, signature);
        // A failed ASSERT leaves only this helper, so the test itself goes on with the failure
        // recorded.
        ASSERT_TRUE(method.has_value()) << name;
        call(method->javaClass(), method->method());
        // The exception is cleared before the test fails, so that the following JNI calls and
        // TearDown's own check still work.
        if (env_->ExceptionCheck()) {
            env_->ExceptionDescribe();
            env_->ExceptionClear();
            FAIL() << "Java exception from " << name;
        }
    }

    // Takes the calls recorded since the last read. Tests that read twice rely on this: the second
    // list holds only the newer calls.
    std::vector<std::string> hostCalls(const char* classPath = platform::kHostActivityClass) {
        std::vector<std::string> calls;
        callStatic(classPath, "takeCalls", "()[Ljava/lang/String;", [&](jclass c, jmethodID m) {
            auto array = static_cast<jobjectArray>(env_->CallStaticObjectMethod(c, m));
            // The array must not be touched while an exception is pending. Returning early leaves
            // it for callStatic, which describes it, clears it and fails the test.
            if (env_->ExceptionCheck() || array == nullptr) {
                return;
            }
            for (jsize i = 0; i < env_->GetArrayLength(array); ++i) {
                auto item = static_cast<jstring>(env_->GetObjectArrayElement(array, i));
                calls.push_back(engine::JniHelper::toString(env_, item));
                // This thread was not entered from Java, so no return to Java frees its local
                // references; each one is released by hand.
                env_->DeleteLocalRef(item);
            }
            env_->DeleteLocalRef(array);
        });
        return calls;
    }

    void setVideoReady(bool ready) {
        callStatic(
            platform::kHostActivityClass, "setVideoReady", "(Z)V",
            [&](jclass c, jmethodID m) { env_->CallStaticVoidMethod(c, m, jboolean(ready)); });
    }

    // The host's reports are queued for the engine's thread and fire at the
    // end of its next frame's update; the helpers below run that frame.
    static void deliverQueuedReports() { engine::Director::getInstance().mainLoop(1.0f / 60); }

    // Goes through Java, so the report comes back by the native method as the VM bound it, not by
    // a direct C++ call. The frame that follows is what fires the callback.
    void hostReportsShareFinished(bool success) {
        callStatic(
            platform::kHostActivityClass, "reportShareFinished", "(Z)V",
            [&](jclass c, jmethodID m) { env_->CallStaticVoidMethod(c, m, jboolean(success)); });
        deliverQueuedReports();
    }

    void hostReportsVideo(const char* tag, int state) {
        callStatic(platform::kHostActivityClass, "reportVideo", "(Ljava/lang/String;I)V",
                   [&](jclass c, jmethodID m) {
                       // A null tag is passed on as a Java null rather than an empty string, so
                       // the tests can tell the two inputs apart.
                       jstring text = tag ? engine::JniHelper::newString(env_, tag) : nullptr;
                       env_->CallStaticVoidMethod(c, m, text, jint(state));
                       if (text != nullptr) {
                           env_->DeleteLocalRef(text);
                       }
                   });
        deliverQueuedReports();
    }

    JNIEnv* env_ = nullptr;
    std::vector<std::string> logged_;
};

// Runs first in its process (ctest runs every test in a process of its
// own); when the binary runs whole, an earlier test may have filled the slot.
TEST_F(HostBridgeJniTest, AShareReportBeforeAnyCallbackWasStoredDoesNothing) {
    // The slot is process-wide and stays filled, so the empty state can be checked only if no
    // earlier test stored a callback.
    if (NativeHelper::hasShareCallback()) {
        GTEST_SKIP() << "the share slot was filled by an earlier test of this process";
    }
    hostReportsShareFinished(true);
    EXPECT_FALSE(NativeHelper::hasShareCallback());
}

// One outbound call: what names the case, call makes it through PlatformManager, and recorded is
// the line the Java host must have written for it.
struct HostCall {
    const char* what;
    std::function<void()> call;
    const char* recorded;
};

void PrintTo(const HostCall& c, std::ostream* os) {
    *os << c.what;
}

class HostBridgeCallTest : public HostBridgeJniTest,
                           public ::testing::WithParamInterface<HostCall> {};

TEST_P(HostBridgeCallTest, ReachesTheHostMethodWithItsArguments) {
    GetParam().call();
    EXPECT_THAT(hostCalls(), ElementsAre(GetParam().recorded));
    // The JNI helper logs a line when it finds no method, so an empty log shows that the name and
    // signature both matched.
    EXPECT_THAT(logged_, IsEmpty());
}

// The share takes the path first and the text second, while the host method receives the text
// first. The accented letter, two bytes in UTF-8, checks that text survives the way into Java and
// back.
INSTANTIATE_TEST_SUITE_P(
    PlatformManager, HostBridgeCallTest,
    ::testing::Values(
        HostCall{"share_text_then_path",
                 [] { PlatformManager::share("/data/snapshot.png", "I've scored 12 \xC3\xA9!"); },
                 "showShareImageWithText(\"I've scored 12 \xC3\xA9!\", \"/data/snapshot.png\")"},
        HostCall{"fetch", [] { PlatformManager::fetchVideoAds(); }, "fetchHeyzapVideoAd()"},
        HostCall{"available", [] { PlatformManager::isHeyzapAvalaible(); }, "isHeyzapAvailable()"},
        HostCall{"show", [] { PlatformManager::showVideoAds([](const char*, int) {}); },
                 "showHeyzapVideoAdWithCallBack()"},
        HostCall{"facebook", [] { PlatformManager::open_facebook(); }, "open_facebook()"},
        HostCall{"twitter", [] { PlatformManager::open_twitter(); }, "open_twitter()"}),
    [](const auto& info) { return std::string(info.param.what); });

// Both answers are checked, so a bridge that returned a constant would fail.
TEST_F(HostBridgeJniTest, AvailabilityIsTheHostsAnswer) {
    setVideoReady(true);
    EXPECT_TRUE(PlatformManager::isHeyzapAvalaible());
    setVideoReady(false);
    EXPECT_FALSE(PlatformManager::isHeyzapAvalaible());
}

// Firing does not use up the stored callback: three reports give three calls, each with its own
// flag.
TEST_F(HostBridgeJniTest, EveryShareReportFiresTheStoredCallbackAgain) {
    std::vector<bool> reports;
    PlatformManager::setShareDidFinishCallBack([&](bool success) { reports.push_back(success); });
    hostReportsShareFinished(true);
    hostReportsShareFinished(false);
    hostReportsShareFinished(true);
    EXPECT_THAT(reports, ElementsAre(true, false, true));
}

// The expected tag is separate from the one sent, because a null tag arrives as an empty string.
struct VideoReport {
    const char* what;
    const char* tag;
    int state;
    const char* received;
};

void PrintTo(const VideoReport& c, std::ostream* os) {
    *os << c.what;
}

class HostBridgeReportTest : public HostBridgeJniTest,
                             public ::testing::WithParamInterface<VideoReport> {};

TEST_P(HostBridgeReportTest, PassesTagAndStateUnchanged) {
    const VideoReport& r = GetParam();
    std::vector<std::pair<std::string, int>> received;
    PlatformManager::setCallBack(
        [&](const char* tag, int state) { received.emplace_back(tag, state); });
    hostReportsVideo(r.tag, r.state);
    // The same report is made twice, to show that the callback stays stored after it has fired.
    hostReportsVideo(r.tag, r.state);
    std::pair<std::string, int> expected{r.received, r.state};
    EXPECT_THAT(received, ElementsAre(expected, expected));
}

// State 6 has no special handling on this path and must arrive as it is. The accented tag mixes
// two-byte and three-byte UTF-8 characters.
INSTANTIATE_TEST_SUITE_P(
    Reports, HostBridgeReportTest,
    ::testing::Values(VideoReport{"available", "heyzap", 5, "heyzap"},
                      VideoReport{"completed", "incentivized", 0, "incentivized"},
                      VideoReport{"unknown_code", "x", 6, "x"},
                      VideoReport{"accented_tag", "vid\xC3\xA9o \xE2\x9C\x93", 1,
                                  "vid\xC3\xA9o \xE2\x9C\x93"},
                      VideoReport{"empty_tag", "", 2, ""}, VideoReport{"null_tag", nullptr, 5, ""}),
    [](const auto& info) { return std::string(info.param.what); });

// There is one slot for the video callback, and a report is not matched to the show it belongs to.
// Even a report meant for the first video goes to the second callback.
TEST_F(HostBridgeJniTest, TwoShowsLeaveOnlyTheSecondCallback) {
    std::vector<std::string> fired;
    PlatformManager::showVideoAds([&](const char*, int) { fired.push_back("first"); });
    PlatformManager::showVideoAds([&](const char*, int) { fired.push_back("second"); });
    EXPECT_THAT(hostCalls(),
                ElementsAre("showHeyzapVideoAdWithCallBack()", "showHeyzapVideoAdWithCallBack()"));
    hostReportsVideo("report for the first video", 0);
    EXPECT_THAT(fired, ElementsAre("second"));
}

// The inner show replaces the slot while its old callback is still running. "first done" is pushed
// through the outer lambda's capture after that, so the running callback must stay alive until it
// returns. The next report, state 5, then goes to the new one.
TEST_F(HostBridgeJniTest, ACallbackMayShowAgainFromInsideAReport) {
    std::vector<std::string> fired;
    PlatformManager::showVideoAds([&](const char*, int state) {
        fired.push_back("first:" + std::to_string(state));
        PlatformManager::showVideoAds(
            [&](const char*, int next) { fired.push_back("second:" + std::to_string(next)); });
        fired.push_back("first done");
    });
    hostReportsVideo("t", 1);
    hostReportsVideo("t", 5);
    EXPECT_THAT(fired, ElementsAre("first:1", "first done", "second:5"));
}

// The entry point as the VM calls it, with an environment whose string
// functions record their use and overwrite the characters on release: the
// callback must see its own copy, made before the release.
struct StringSpy {
    // The JNI function table holds plain function pointers with no room for user data, so the spy
    // keeps its state in statics.
    static inline JNIEnv* real = nullptr;
    static inline std::vector<std::string>* events = nullptr;
    // Released copies are kept rather than freed, so a callback that wrongly held the old pointer
    // would read overwritten characters instead of freed memory.
    static inline std::vector<std::unique_ptr<char[]>> buffers;

    static const char* JNICALL get(JNIEnv*, jstring text, jboolean* isCopy) {
        // Calls the real environment and not the one passed in, which is a local struct the VM
        // knows nothing about.
        const char* chars = real->GetStringUTFChars(text, isCopy);
        size_t size = std::strlen(chars) + 1;
        buffers.push_back(std::make_unique<char[]>(size));
        std::memcpy(buffers.back().get(), chars, size);
        // The real characters can be given back at once, because the caller gets the spy's own
        // copy.
        real->ReleaseStringUTFChars(text, chars);
        events->push_back("get");
        return buffers.back().get();
    }
    static void JNICALL release(JNIEnv*, jstring, const char* chars) {
        // The terminator stays, so a released "heyzap-tag" reads as ten # characters and would
        // show up plainly in the callback's event.
        std::memset(const_cast<char*>(chars), '#', std::strlen(chars));
        events->push_back("release");
    }
};

TEST_F(HostBridgeJniTest, TheTagIsCopiedAndReleasedBeforeTheCallbackRuns) {
    std::vector<std::string> events;
    // A copy of the whole table with two entries replaced; the VM's own table is left untouched.
    JNINativeInterface_ functions = *env_->functions;
    functions.GetStringUTFChars = &StringSpy::get;
    functions.ReleaseStringUTFChars = &StringSpy::release;
    JNIEnv spyEnv{};
    spyEnv.functions = &functions;
    StringSpy::real = env_;
    StringSpy::events = &events;

    PlatformManager::setCallBack([&](const char* tag, int state) {
        events.push_back("callback " + std::string(tag) + " " + std::to_string(state));
    });
    jstring tag = engine::JniHelper::newString(env_, "heyzap-tag");
    // Called directly, because a call from Java would be given the VM's own environment and bypass
    // the spy.
    PLINKZAR_HOST_JNI_NAME(heyzapVideoCompleted)(&spyEnv, nullptr, tag, 5);
    env_->DeleteLocalRef(tag);
    deliverQueuedReports();
    // The release comes before the callback, and the callback still sees the full tag, so it must
    // be reading a copy.
    EXPECT_THAT(events, ElementsAre("get", "release", "callback heyzap-tag 5"));
}

TEST_F(HostBridgeJniTest, ANonZeroShareFlagCountsAsSuccess) {
    std::vector<bool> reports;
    PlatformManager::setShareDidFinishCallBack([&](bool success) { reports.push_back(success); });
    // A jboolean is an 8-bit number, so 2 is possible. A comparison with JNI_TRUE, which is 1,
    // would take it for a failure.
    PLINKZAR_HOST_JNI_NAME(onShareDidFinish)(env_, nullptr, jboolean(2));
    PLINKZAR_HOST_JNI_NAME(onShareDidFinish)(env_, nullptr, JNI_FALSE);
    // Both reports wait in the queue and fire in this one frame, in the order they were made.
    deliverQueuedReports();
    EXPECT_THAT(reports, ElementsAre(true, false));
}

// On a phone the host reports from its UI thread; the game hears them on
// its own thread, in order, at the end of the next frame.
TEST_F(HostBridgeJniTest, ReportsFromTheHostsThreadFireOnTheEngineThreadAtTheNextFrame) {
    std::vector<std::string> heard;
    std::thread::id engineThread = std::this_thread::get_id();
    bool onEngineThread = true;
    PlatformManager::setShareDidFinishCallBack([&](bool success) {
        heard.push_back(success ? "share ok" : "share failed");
        // Once false, the flag stays false, so a single callback on the wrong thread is enough to
        // fail the test.
        onEngineThread = onEngineThread && std::this_thread::get_id() == engineThread;
    });
    PlatformManager::setCallBack([&](const char* tag, int state) {
        heard.push_back(std::string(tag) + " " + std::to_string(state));
        onEngineThread = onEngineThread && std::this_thread::get_id() == engineThread;
    });
    std::thread uiThread([] {
        // Fetched inside the thread, because a JNIEnv is valid only on the thread it belongs to.
        JNIEnv* env = engine::JniHelper::getEnv();
        jstring tag = engine::JniHelper::newString(env, "heyzap");
        PLINKZAR_HOST_JNI_NAME(heyzapVideoCompleted)(env, nullptr, tag, 0);
        PLINKZAR_HOST_JNI_NAME(onShareDidFinish)(env, nullptr, JNI_TRUE);
        env->DeleteLocalRef(tag);
    });
    // After the join nothing else touches the list, so it can be read without a lock.
    uiThread.join();
    EXPECT_THAT(heard, IsEmpty()) << "nothing runs on the host's thread";
    deliverQueuedReports();
    // The two kinds of report have separate callbacks but keep their common order: the video was
    // reported first and is heard first.
    EXPECT_THAT(heard, ElementsAre("heyzap 0", "share ok"));
    EXPECT_TRUE(onEngineThread);
}

// In the background (or before the game runs) the frame loop is stopped:
// a report waits for it and is neither dropped nor run early.
TEST_F(HostBridgeJniTest, AReportWhileTheFrameLoopIsStoppedWaitsForItsRestart) {
    std::vector<bool> reports;
    PlatformManager::setShareDidFinishCallBack([&](bool success) { reports.push_back(success); });
    engine::Director& director = engine::Director::getInstance();
    // The director is one per process, so the restart further down also leaves it running for
    // later tests.
    director.stopAnimation();
    PLINKZAR_HOST_JNI_NAME(onShareDidFinish)(env_, nullptr, JNI_TRUE);
    // Two frames are tried, so the report must wait as long as the loop is stopped and not just
    // skip one.
    deliverQueuedReports();
    deliverQueuedReports();
    EXPECT_THAT(reports, IsEmpty());
    director.startAnimation();
    deliverQueuedReports();
    // One entry: the held report fires once after the restart.
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(HostBridgeJniTest, HostMethodsMissingOnTheHostClassAreNoOps) {
    NativeHelper::setHostBridge(std::make_shared<platform::JniHostBridge>(kBareHost));
    std::vector<int> fired;
    PlatformManager::share("/p.png", "text");
    PlatformManager::fetchVideoAds();
    // With no method to ask, the answer is false, so the game sees no video as ready.
    EXPECT_FALSE(PlatformManager::isHeyzapAvalaible());
    PlatformManager::showVideoAds([&](const char*, int state) { fired.push_back(state); });
    PlatformManager::open_facebook();
    PlatformManager::open_twitter();
    EXPECT_FALSE(env_->ExceptionCheck());
    // Six calls are made above and each one logs a line, including the availability question.
    EXPECT_EQ(logged_.size(), 6u) << "one line of the JNI helper per missing method";

    // The show filled the slot before it found no host method.
    hostReportsVideo("late", 1);
    EXPECT_THAT(fired, ElementsAre(1));
}

// The first three calls find no method with the signature they need. The Java open_facebook
// records itself and then throws, so it appears in the list. That open_twitter is recorded after
// it shows the exception was cleared and did not block the next call.
TEST_F(HostBridgeJniTest, HostMethodsWithOtherSignaturesAreNoOpsAndAThrowIsCleared) {
    NativeHelper::setHostBridge(std::make_shared<platform::JniHostBridge>(kMismatchedHost));
    EXPECT_FALSE(PlatformManager::isHeyzapAvalaible());
    PlatformManager::share("/p.png", "text");
    PlatformManager::fetchVideoAds();
    PlatformManager::open_facebook(); // throws in Java
    EXPECT_FALSE(env_->ExceptionCheck());
    PlatformManager::open_twitter();
    EXPECT_THAT(hostCalls(kMismatchedHost), ElementsAre("open_facebook", "open_twitter"));
}

// The test VM's heap is 48 MB: a text of 26 million euro signs (52 MB in
// Java) cannot be made into a string there, as on a phone short of memory.
// The host method is then not called, and the call says it was not made.
TEST_F(HostBridgeJniTest, AHostCallWhoseTextTheVmCannotHoldIsNotMade) {
    std::string huge;
    // Each euro sign takes 3 bytes in UTF-8, so the text needs about 78 MB here. Reserving it at
    // once avoids the larger peak of a string that grows by copying.
    huge.reserve(26u * 1024 * 1024 * 3);
    for (int i = 0; i < 26 * 1024 * 1024; ++i) {
        huge += "\xE2\x82\xAC";
    }
    // Used directly, because the test needs the returned bool, which tells whether the call was
    // made.
    platform::JniHostBridge bridge;
    // The order is that of the Java method, text and then path, so the oversized one is the first
    // to be converted.
    const char* const texts[] = {huge.c_str(), "/p.png"};
    EXPECT_FALSE(bridge.callVoid(platform::HostContract::showShareImageWithText.name,
                                 platform::HostContract::kTwoTexts, texts));
    huge.clear();
    // clear() alone keeps the capacity, so this asks for the memory back before the rest of the
    // test runs.
    huge.shrink_to_fit();
    EXPECT_FALSE(env_->ExceptionCheck());
    EXPECT_THAT(hostCalls(), IsEmpty());
    EXPECT_THAT(logged_, ::testing::Contains(
                             "host call showShareImageWithText not made: the VM could not make a "
                             "Java string of its text"));

    // The same bridge and method then work with a short text, so the failed call left nothing
    // behind that blocks later ones.
    const char* const small[] = {"text", "/p.png"};
    EXPECT_TRUE(bridge.callVoid(platform::HostContract::showShareImageWithText.name,
                                platform::HostContract::kTwoTexts, small));
    EXPECT_THAT(hostCalls(), ElementsAre("showShareImageWithText(\"text\", \"/p.png\")"));
}

// The new thread has no JNI environment until the bridge gets one for it. Outbound calls are not
// queued like reports: the call is recorded by the time the thread ends, with no frame run.
TEST_F(HostBridgeJniTest, AHostCallFromANativeThreadAttachesIt) {
    std::thread worker([] { PlatformManager::open_twitter(); });
    worker.join();
    EXPECT_THAT(hostCalls(), ElementsAre("open_twitter()"));
}

// The way from the trace observer, which captures nothing, to the running test's list.
std::vector<std::string>* g_traceLines = nullptr;

TEST_F(HostBridgeJniTest, EveryOutboundCallIsTracedWithItsArguments) {
    std::vector<std::string> lines;
    g_traceLines = &lines;
    engine::Trace::setObserver([](const std::string& line) { g_traceLines->push_back(line); });
    // The bare host has none of these methods, so the lines show that a call is traced whether or
    // not the host can take it.
    NativeHelper::setHostBridge(std::make_shared<platform::JniHostBridge>(kBareHost));
    PlatformManager::share("/p.png", "say \"hi\"");
    PlatformManager::isHeyzapAvalaible();
    // The observer is removed before the pointer it uses is cleared.
    engine::Trace::setObserver(nullptr);
    g_traceLines = nullptr;
    // A share gives two lines: its own event with the path first, then the host call with the text
    // first. The args value is a JSON array written as a string, so quotes in the text are escaped
    // twice: "hi" becomes \"hi\" in the array and \\\"hi\\\" in the line.
    EXPECT_THAT(lines, ElementsAre("{\"frame\":0,\"event\":\"share\",\"path\":\"/p.png\","
                                   "\"text\":\"say \\\"hi\\\"\"}",
                                   "{\"frame\":0,\"event\":\"host_call\",\"method\":"
                                   "\"showShareImageWithText\",\"args\":\"[\\\"say "
                                   "\\\\\\\"hi\\\\\\\"\\\",\\\"/p.png\\\"]\"}",
                                   "{\"frame\":0,\"event\":\"host_call\",\"method\":"
                                   "\"isHeyzapAvailable\",\"args\":\"[]\"}"));
}

} // namespace
