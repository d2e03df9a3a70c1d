/*
 * Runs the game library inside an embedded Java VM and keeps what the run leaves for test cases to
 * read. A run starts in play, which prepares a data folder, binds runMain as the native method
 * behind SDL's activity, and calls the Java side with a command line and the share sheet outcomes.
 * It then copies the host's entries and the trace file into the PhoneRun. The remaining methods
 * read only the text of trace lines, so they give useful answers once play has filled the trace.
 */
#include "PhoneRun.h"

#include "EmbeddedJvm.h"

#include "engine/jni/JniHelper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <regex>

namespace plinkzar_test {

namespace {

// SDL's nativeRunMain as libSDL2 implements it on a phone: the main library
// is opened by its path (or, failing that, its name), the main function
// looked up in it and run with "app_process" and the activity's arguments.
jint JNICALL runMain(JNIEnv* env, jclass, jstring library, jstring function, jobject arguments) {
    std::string libraryPath = engine::JniHelper::toString(env, library);
    std::string functionName = engine::JniHelper::toString(env, function);
    void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (handle == nullptr) {
        // For "/a/b/libx.so" this gives "libx.so". A path without a slash stays whole, since rfind
        // then returns npos and adding 1 wraps to 0.
        std::string name = libraryPath.substr(libraryPath.rfind('/') + 1);
        handle = dlopen(name.c_str(), RTLD_NOW | RTLD_GLOBAL);
    }
    if (handle == nullptr) {
        // ADD_FAILURE with an explicit return, because the ASSERT macros only work in functions
        // returning void.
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
        // JNI allows very few calls while an exception is pending, so it is cleared before
        // returning to the VM.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            return -1;
        }
        args.push_back(engine::JniHelper::toString(env, arg));
        env->DeleteLocalRef(arg);
    }
    // The pointers aim into the strings of args, so they are taken only after the last push_back:
    // a growing vector would move its strings and leave them dangling.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    // C's main expects argv[argc] to be null. The count passed below is that of args, which leaves
    // this entry out.
    argv.push_back(nullptr);
    return main(static_cast<int>(args.size()), argv.data());
}

// Copies a Java string array in order; a null array gives an empty vector.
std::vector<std::string> strings(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> out;
    for (jsize i = 0; array != nullptr && i < env->GetArrayLength(array); ++i) {
        auto item = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        out.push_back(engine::JniHelper::toString(env, item));
        env->DeleteLocalRef(item);
    }
    return out;
}

// The returned array is a local reference that belongs to the caller. Each element's own reference
// is dropped as soon as the array holds it, so a long list does not pile them up.
jobjectArray javaStrings(JNIEnv* env, const std::vector<std::string>& texts) {
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array =
        env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr);
    for (size_t i = 0; i < texts.size(); ++i) {
        jstring text = engine::JniHelper::newString(env, texts[i].c_str());
        env->SetObjectArrayElement(array, static_cast<jsize>(i), text);
        env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(stringClass);
    return array;
}

} // namespace

// A failed ASSERT returns from here at once, leaving the fields not yet reached at their defaults:
// status -1, seen and trace empty.
void PhoneRun::play(PhoneRun& run, const Setup& setup) {
    run.data = std::make_unique<TempFolder>("plinkzar-phone");
    ASSERT_TRUE(run.data->ok());
    if (setup.prepare) {
        setup.prepare(*run.data);
    }
    // The trace lies beside the data folder, not in it: for "/tmp/x" it is "/tmp/x-trace.jsonl".
    // It therefore stays out of the game's files and is removed separately at the end.
    const std::string tracePath = run.data->path() + "-trace.jsonl";
    JNIEnv* env = EmbeddedJvm::env(PLINKZAR_TEST_CLASS_PATH,
                                   {std::string("-Djava.library.path=") + PLINKZAR_LIBRARY_DIR});
    ASSERT_NE(env, nullptr);

    jclass sdl = env->FindClass("org/libsdl/app/SDLActivity");
    ASSERT_NE(sdl, nullptr);
    JNINativeMethod natives[] = {{const_cast<char*>("nativeRunMain"),
                                  const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;"
                                                    "Ljava/lang/Object;)I"),
                                  reinterpret_cast<void*>(&runMain)}};
    // Must come before the Java play method is called, so that nativeRunMain already leads to
    // runMain when SDL's part starts the game.
    ASSERT_EQ(env->RegisterNatives(sdl, natives, 1), JNI_OK);

    const std::vector<std::string> args = {"--headless",
                                           "--frames",
                                           std::to_string(setup.frames),
                                           "--size",
                                           "540x960",
                                           "--seed",
                                           "11",
                                           "--data-dir",
                                           run.data->path(),
                                           "--assets",
                                           std::string(PLINKZAR_BINARY_DIR) + "/assets",
                                           "--input",
                                           setup.input,
                                           "--trace",
                                           tracePath};
    jobjectArray jargs = javaStrings(env, args);
    jobjectArray jsheets = javaStrings(env, setup.sheets);

    jclass phone = env->FindClass("org/plinkzar/androidtest/PhoneRun");
    ASSERT_NE(phone, nullptr);
    jmethodID playMethod =
        env->GetStaticMethodID(phone, "play", "([Ljava/lang/String;[Ljava/lang/String;)I");
    jmethodID seenMethod = env->GetStaticMethodID(phone, "seen", "()[Ljava/lang/String;");
    ASSERT_NE(playMethod, nullptr);
    ASSERT_NE(seenMethod, nullptr);
    run.status = env->CallStaticIntMethod(phone, playMethod, jargs, jsheets);
    // A Java exception has to be dealt with before the next JNI call, so each of the two calls is
    // checked on its own.
    ASSERT_FALSE(engine::JniHelper::clearException(env, "PhoneRun.play"));
    auto seen = static_cast<jobjectArray>(env->CallStaticObjectMethod(phone, seenMethod));
    ASSERT_FALSE(engine::JniHelper::clearException(env, "PhoneRun.seen"));
    run.seen = strings(env, seen);

    // The copy is taken before the trace file is removed below.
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

// The quotes around the name are part of the search, so "share" does not match an event whose name
// merely starts with it.
std::vector<std::string> PhoneRun::events(const std::string& name) const {
    std::vector<std::string> out;
    for (const std::string& line : trace) {
        if (line.find("\"event\":\"" + name + "\"") != std::string::npos) {
            out.push_back(line);
        }
    }
    return out;
}

// The line at from is itself a candidate. A negative from, such as the -1 of an earlier failed
// search, starts at the first line.
long PhoneRun::firstLine(std::initializer_list<std::string> texts, long from) const {
    for (size_t i = static_cast<size_t>(std::max(from, 0L)); i < trace.size(); ++i) {
        bool all = true;
        for (const std::string& text : texts) {
            all = all && trace[i].find(text) != std::string::npos;
        }
        if (all) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

std::vector<long> PhoneRun::eventsBetween(const std::string& name, long after, long before) const {
    std::vector<long> out;
    const std::string key = "\"event\":\"" + name + "\"";
    for (long i = after + 1; i < before && i < static_cast<long>(trace.size()); ++i) {
        if (trace[static_cast<size_t>(i)].find(key) != std::string::npos) {
            out.push_back(i);
        }
    }
    return out;
}

long PhoneRun::frameOf(const std::string& line) {
    std::smatch m;
    // Static, so the pattern is compiled once and not for each line.
    static const std::regex frame(R"("frame":(\d+))");
    return std::regex_search(line, m, frame) ? std::stol(m[1]) : -1;
}

std::string PhoneRun::textField(const std::string& line, const std::string& field) {
    const std::string key = "\"" + field + "\":\"";
    size_t at = line.find(key);
    if (at == std::string::npos) {
        return "";
    }
    std::string out;
    // Ends at the first quote that is not escaped. A backslash as the line's very last character
    // is copied as it stands.
    for (size_t i = at + key.size(); i < line.size() && line[i] != '"'; ++i) {
        if (line[i] != '\\' || i + 1 >= line.size()) {
            out += line[i];
            continue;
        }
        // Stepping past the backslash here keeps an escaped quote from ending the loop.
        const char escaped = line[++i];
        switch (escaped) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case 'u':
            if (i + 4 < line.size()) {
                out += static_cast<char>(std::stoi(line.substr(i + 1, 4), nullptr, 16));
                i += 4;
            }
            break;
        default: // \" \\ \/
            out += escaped;
        }
    }
    return out;
}

} // namespace plinkzar_test
