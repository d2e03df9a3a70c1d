// The game's library as a phone runs it, in a plain Java VM: the host
// activity (on the stand-ins of standins/) loads libplinkzar.so from the
// build tree with System.loadLibrary, SDL's part of the activity runs the
// library's SDL_main on its own thread with a headless command line and
// scripted touches, and the activity's UI thread answers the host calls as
// a phone's services would: a rewarded video watched to the end, a share
// sheet closed as sent. Its reports reach the game through the activity's
// real native methods. One run per test process; the cases check what it
// left: the trace and the data folder. PLINKZAR_PHONE_TRACE=FILE keeps a
// copy of the trace.
#include "EmbeddedJvm.h"
#include "TempFolder.h"

#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/KVUserDefault.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using namespace plinkzar;

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Headless frames cost microseconds while a report crosses from the UI
// thread in a millisecond or so (more on a busy machine): the run goes on
// long after its last scripted touch, so that every report has come.
constexpr int kFrames = 600000;

// SDL's nativeRunMain as libSDL2 implements it on a phone: the main library
// is opened by its path (or, failing that, its name), the main function
// looked up in it and run with "app_process" and the activity's arguments.
jint JNICALL runMain(JNIEnv* env, jclass, jstring library, jstring function, jobject arguments) {
    std::string libraryPath = engine::JniHelper::toString(env, library);
    std::string functionName = engine::JniHelper::toString(env, function);
    void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (handle == nullptr) {
        std::string name = libraryPath.substr(libraryPath.rfind('/') + 1);
        handle = dlopen(name.c_str(), RTLD_NOW | RTLD_GLOBAL);
    }
    if (handle == nullptr) {
        ADD_FAILURE() << "cannot open " << libraryPath << ": " << dlerror();
        return -1;
    }
    using MainFunction = int (*)(int, char**);
    auto main = reinterpret_cast<MainFunction>(dlsym(handle, functionName.c_str()));
    if (main == nullptr) {
        ADD_FAILURE() << "no " << functionName << " in " << libraryPath;
        return -1;
    }
    std::vector<std::string> args{"app_process"};
    auto array = static_cast<jobjectArray>(arguments);
    for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
        auto arg = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            return -1;
        }
        args.push_back(engine::JniHelper::toString(env, arg));
        env->DeleteLocalRef(arg);
    }
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return main(static_cast<int>(args.size()), argv.data());
}

struct PhoneRun {
    int status = -1;
    std::vector<std::string> seen;  // what the host showed: shares, videos
    std::vector<std::string> trace; // the trace's lines
    std::unique_ptr<plinkzar_test::TempFolder> data;
};

PhoneRun& theRun() {
    static PhoneRun run;
    return run;
}

std::vector<std::string> strings(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> out;
    for (jsize i = 0; array != nullptr && i < env->GetArrayLength(array); ++i) {
        auto item = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        out.push_back(engine::JniHelper::toString(env, item));
        env->DeleteLocalRef(item);
    }
    return out;
}

void play(PhoneRun& run) {
    run.data = std::make_unique<plinkzar_test::TempFolder>("plinkzar-phone");
    ASSERT_TRUE(run.data->ok());
    const std::string tracePath = run.data->path() + "-trace.jsonl";
    JNIEnv* env = plinkzar_test::EmbeddedJvm::env(
        PLINKZAR_TEST_CLASS_PATH, {std::string("-Djava.library.path=") + PLINKZAR_LIBRARY_DIR});
    ASSERT_NE(env, nullptr);

    jclass sdl = env->FindClass("org/libsdl/app/SDLActivity");
    ASSERT_NE(sdl, nullptr);
    JNINativeMethod natives[] = {{const_cast<char*>("nativeRunMain"),
                                  const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;"
                                                    "Ljava/lang/Object;)I"),
                                  reinterpret_cast<void*>(&runMain)}};
    ASSERT_EQ(env->RegisterNatives(sdl, natives, 1), JNI_OK);

    const std::vector<std::string> args = {"--headless",
                                           "--frames",
                                           std::to_string(kFrames),
                                           "--size",
                                           "540x960",
                                           "--seed",
                                           "11",
                                           "--data-dir",
                                           run.data->path(),
                                           "--assets",
                                           std::string(PLINKZAR_BINARY_DIR) + "/assets",
                                           "--input",
                                           PLINKZAR_ROUND_INPUT,
                                           "--trace",
                                           tracePath};
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray jargs = env->NewObjectArray(static_cast<jsize>(args.size()), stringClass, nullptr);
    for (size_t i = 0; i < args.size(); ++i) {
        jstring arg = engine::JniHelper::newString(env, args[i].c_str());
        env->SetObjectArrayElement(jargs, static_cast<jsize>(i), arg);
        env->DeleteLocalRef(arg);
    }

    jclass phone = env->FindClass("org/plinkzar/androidtest/PhoneRun");
    ASSERT_NE(phone, nullptr);
    jmethodID playMethod = env->GetStaticMethodID(phone, "play", "([Ljava/lang/String;)I");
    jmethodID seenMethod = env->GetStaticMethodID(phone, "seen", "()[Ljava/lang/String;");
    ASSERT_NE(playMethod, nullptr);
    ASSERT_NE(seenMethod, nullptr);
    run.status = env->CallStaticIntMethod(phone, playMethod, jargs);
    ASSERT_FALSE(engine::JniHelper::clearException(env, "PhoneRun.play"));
    auto seen = static_cast<jobjectArray>(env->CallStaticObjectMethod(phone, seenMethod));
    ASSERT_FALSE(engine::JniHelper::clearException(env, "PhoneRun.seen"));
    run.seen = strings(env, seen);

    if (const char* keep = std::getenv("PLINKZAR_PHONE_TRACE")) {
        std::filesystem::copy_file(tracePath, keep,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
        run.trace.push_back(line);
    }
    std::remove(tracePath.c_str());
}

class PhoneRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { play(theRun()); }

    const PhoneRun& run() const { return theRun(); }

    /// The trace's lines of one event, in order.
    std::vector<std::string> events(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& line : run().trace) {
            if (line.find("\"event\":\"" + name + "\"") != std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }
    /// The index of the first trace line with every one of the texts, or -1.
    long firstLine(std::initializer_list<std::string> texts, long from = 0) const {
        for (size_t i = static_cast<size_t>(from); i < run().trace.size(); ++i) {
            bool all = true;
            for (const std::string& text : texts) {
                all = all && run().trace[i].find(text) != std::string::npos;
            }
            if (all) {
                return static_cast<long>(i);
            }
        }
        return -1;
    }
    static long frameOf(const std::string& line) {
        std::smatch m;
        static const std::regex frame(R"("frame":(\d+))");
        return std::regex_search(line, m, frame) ? std::stol(m[1]) : -1;
    }
};

TEST_F(PhoneRunTest, TheGameLaunchesPlaysARoundAndEndsIt) {
    EXPECT_EQ(run().status, 0) << "SDL_main's status";
    EXPECT_THAT(events("launch"), Contains(HasSubstr("\"count\":1")));
    EXPECT_FALSE(events("game_start").empty());
    std::vector<std::string> scores = events("score");
    ASSERT_FALSE(scores.empty());
    EXPECT_THAT(scores.back(), Not(HasSubstr("\"score\":0}")));
    EXPECT_FALSE(events("game_over").empty());
    EXPECT_FALSE(events("gameplay_gameover").empty());
}

// Reports made on the UI thread before SDL's thread even started the game
// wait in the engine's queue and are heard at its first frame.
TEST_F(PhoneRunTest, ReportsBeforeTheGameRunsAreKeptUntilItDoes) {
    long video = firstLine({"\"host_report\"", "heyzapVideoCompleted", "before the game", ",5]"});
    long share = firstLine({"\"host_report\"", "onShareDidFinish", "[false]"});
    ASSERT_GE(video, 0);
    ASSERT_GE(share, 0);
    EXPECT_EQ(frameOf(run().trace[video]), 0);
    EXPECT_EQ(frameOf(run().trace[share]), 0);
    EXPECT_LT(video, share) << "in the order they were made";
    EXPECT_EQ(firstLine({"\"host_report\"", "onShareDidFinish", "[true]"}), -1)
        << "the report made before the library was loaded had no native method to reach";
}

// The continue offer taken: the host shows the video on its UI thread, the
// viewer watches it to the end, and the outcome reaches the game, which
// lets the round go on.
TEST_F(PhoneRunTest, AWatchedVideoReachesTheGameThroughTheActivity) {
    EXPECT_THAT(run().seen, Contains("video"));
    long shown = firstLine({"\"host_call\"", "showHeyzapVideoAdWithCallBack"});
    ASSERT_GE(shown, 0);
    long report = firstLine({"\"host_report\"", "heyzapVideoCompleted", "heyzap", ",0]"}, shown);
    ASSERT_GT(report, shown);
    long outcome = firstLine({"\"event\":\"video\"", "\"state\":0"}, report);
    EXPECT_GT(outcome, report);
}

TEST_F(PhoneRunTest, ProgressIsSavedInTheAppsDataFolder) {
    const plinkzar_test::TempFolder& data = *run().data;
    EXPECT_TRUE(data.exists("qorvex00")) << "the shop data file";
    ASSERT_TRUE(data.exists("storage.kv"));
    engine::FileUtils::getInstance().setWritablePath(data.path());
    engine::KeyValueStore::getInstance().setFilePath("");
    auto store = KVUserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("Ses", 0), 1) << "one launch";
    std::vector<std::string> best = events("new_best");
    ASSERT_FALSE(best.empty());
    EXPECT_THAT(best.back(),
                HasSubstr("\"score\":" + std::to_string(store->getIntegerForKey("score_0", 0))));
}

} // namespace
