// The JNI helper against a real Java VM: lookups that succeed and fail,
// thread attachment, and texts crossing into Java and back.
#include "EmbeddedJvm.h"

#include "engine/core/Log.h"
#include "engine/jni/JniHelper.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Slashes instead of dots, as JNI expects class names.
constexpr const char* kProbe = "org/plinkzar/enginetest/Probe";

class JniHelperTest : public ::testing::Test {
protected:
    // The log sink is set after the VM is there, so the lines counted belong to the test. It
    // writes into this fixture and must be removed in TearDown before the fixture goes.
    void SetUp() override {
        env_ = plinkzar_test::EmbeddedJvm::env(PLINKZAR_TEST_CLASS_PATH);
        ASSERT_NE(env_, nullptr);
        engine::setLogSink([this](const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override { engine::setLogSink(nullptr); }

    // A JNIEnv is valid just on its own thread, so a test that starts a thread must not use this
    // one there.
    JNIEnv* env_ = nullptr;
    std::vector<std::string> logged_;
};

TEST_F(JniHelperTest, FoundMethodCanBeCalledThroughWhatTheHelperYields) {
    auto method = engine::JniHelper::findStaticMethod(kProbe, "twice", "(I)I");
    ASSERT_TRUE(method.has_value());
    EXPECT_EQ(method->env(), env_);
    // The result of a JNI call means nothing while an exception is pending, so the check comes
    // before the value is used.
    jint result = method->env()->CallStaticIntMethod(method->javaClass(), method->method(), 21);
    ASSERT_FALSE(env_->ExceptionCheck());
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(logged_.empty());
}

// A lookup that must fail. The text in what names the case; name may be null.
struct Missing {
    const char* what;
    const char* classPath;
    const char* name;
    const char* signature;
};

void PrintTo(const Missing& c, std::ostream* os) {
    *os << c.what;
}

class JniHelperMissingTest : public JniHelperTest, public ::testing::WithParamInterface<Missing> {};

TEST_P(JniHelperMissingTest, FailsWithOneLogLineAndNoPendingException) {
    const Missing& m = GetParam();
    // Most JNI calls are not allowed while an exception is pending, so the helper must clear the
    // one a failed lookup raises. The successful lookup at the end depends on that.
    auto method = engine::JniHelper::findStaticMethod(m.classPath, m.name, m.signature);
    EXPECT_FALSE(method.has_value());
    EXPECT_FALSE(env_->ExceptionCheck());
    EXPECT_EQ(logged_.size(), 1u);
    // The VM is still usable afterwards.
    EXPECT_TRUE(engine::JniHelper::findStaticMethod(kProbe, "twice", "(I)I").has_value());
}

// Each case is wrong in one respect, so the failure comes from a known step. "instance" names a
// method looked up as if it were static.
INSTANTIATE_TEST_SUITE_P(Cases, JniHelperMissingTest,
                         ::testing::Values(Missing{"class", "org/plinkzar/enginetest/Nowhere",
                                                   "twice", "(I)I"},
                                           Missing{"method", kProbe, "thrice", "(I)I"},
                                           Missing{"signature", kProbe, "twice", "(J)J"},
                                           Missing{"instance", kProbe, "instanceMethod", "()I"},
                                           Missing{"null_name", kProbe, nullptr, "(I)I"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(JniHelperTest, WithoutAVmNothingIsFound) {
    // Saved and put back, since EmbeddedJvm hands over the VM just once, when it creates it; later
    // tests in the process would find none.
    JavaVM* vm = engine::JniHelper::getJavaVM();
    engine::JniHelper::setJavaVM(nullptr);
    EXPECT_EQ(engine::JniHelper::getEnv(), nullptr);
    EXPECT_FALSE(engine::JniHelper::findStaticMethod(kProbe, "twice", "(I)I").has_value());
    engine::JniHelper::setJavaVM(vm);
    // getEnv() and the lookup both fail, yet together they may log just one line.
    EXPECT_EQ(logged_.size(), 1u);
}

TEST_F(JniHelperTest, AttachesANativeThreadAndDetachesItWhenTheThreadEnds) {
    JavaVM* vm = plinkzar_test::EmbeddedJvm::vm();
    jobject javaThread = nullptr;
    // Both start with the opposite of what is expected, so a worker that returns early cannot pass
    // by accident.
    jint statusBefore = JNI_OK;
    jint statusAfter = JNI_ERR;
    std::thread worker([&] {
        JNIEnv* env = nullptr;
        // GetEnv asks without attaching, so it shows the thread's state before and after the
        // helper's lookup.
        statusBefore = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        auto method =
            engine::JniHelper::findStaticMethod(kProbe, "currentThread", "()Ljava/lang/Thread;");
        if (!method) {
            // Returning leaves javaThread null, which the main thread reports as a failure after
            // the join.
            return;
        }
        statusAfter = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        jobject local =
            method->env()->CallStaticObjectMethod(method->javaClass(), method->method());
        if (method->env()->ExceptionCheck()) {
            return;
        }
        // A local reference belongs to the thread that made it and ends when that thread detaches,
        // so the main thread needs a global one.
        javaThread = method->env()->NewGlobalRef(local);
        method->env()->DeleteLocalRef(local);
    });
    // Once join returns the thread has ended, so the detach must already have happened. Java
    // counts an attached thread as alive until it detaches, which is what isAlive asks below.
    worker.join();
    EXPECT_EQ(statusBefore, JNI_EDETACHED);
    EXPECT_EQ(statusAfter, JNI_OK);
    ASSERT_NE(javaThread, nullptr);

    auto isAlive = engine::JniHelper::findStaticMethod(kProbe, "isAlive", "(Ljava/lang/Thread;)Z");
    ASSERT_TRUE(isAlive.has_value());
    jboolean alive =
        env_->CallStaticBooleanMethod(isAlive->javaClass(), isAlive->method(), javaThread);
    ASSERT_FALSE(env_->ExceptionCheck());
    EXPECT_FALSE(alive) << "the attached thread was not detached when it ended";
    env_->DeleteGlobalRef(javaThread);
}

// The two lengths differ when a character needs two UTF-16 units. roundTrip is the UTF-8 expected
// back, which differs from utf8 where the input is malformed.
struct Text {
    const char* what;
    const char* utf8;
    int utf16Length;
    int codePoints;
    const char* roundTrip;
};

void PrintTo(const Text& c, std::ostream* os) {
    *os << c.what;
}

class JniHelperTextTest : public JniHelperTest, public ::testing::WithParamInterface<Text> {};

TEST_P(JniHelperTextTest, CrossesIntoJavaAndBack) {
    const Text& t = GetParam();
    jstring text = engine::JniHelper::newString(env_, t.utf8);
    ASSERT_NE(text, nullptr);

    auto length =
        engine::JniHelper::findStaticMethod(kProbe, "utf16Length", "(Ljava/lang/String;)I");
    auto count =
        engine::JniHelper::findStaticMethod(kProbe, "codePointCount", "(Ljava/lang/String;)I");
    auto echo = engine::JniHelper::findStaticMethod(kProbe, "echo",
                                                    "(Ljava/lang/String;)Ljava/lang/String;");
    ASSERT_TRUE(length && count && echo);
    jint units = env_->CallStaticIntMethod(length->javaClass(), length->method(), text);
    ASSERT_FALSE(env_->ExceptionCheck());
    jint codePoints = env_->CallStaticIntMethod(count->javaClass(), count->method(), text);
    ASSERT_FALSE(env_->ExceptionCheck());
    auto back =
        static_cast<jstring>(env_->CallStaticObjectMethod(echo->javaClass(), echo->method(), text));
    ASSERT_FALSE(env_->ExceptionCheck());
    EXPECT_EQ(units, t.utf16Length);
    EXPECT_EQ(codePoints, t.codePoints);
    EXPECT_EQ(engine::JniHelper::toString(env_, back), t.roundTrip);
    // The test's thread does not return into Java, which would free local references, so they are
    // deleted by hand.
    env_->DeleteLocalRef(back);
    env_->DeleteLocalRef(text);
}

// The emoji lies beyond the 16-bit range and takes two units, so with "!" it has 3 units and 2
// code points. A malformed byte becomes U+FFFD, written EF BF BD: "truncated" holds two such bytes
// after the "a", hence length 3. C0 80, the way Java's modified UTF-8 writes a zero, is treated as
// two bad bytes. "invalid_byte" is split into two literals because a "b" right after \xFF would be
// read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, JniHelperTextTest,
    ::testing::Values(Text{"empty", "", 0, 0, ""}, Text{"null", nullptr, 0, 0, ""},
                      Text{"ascii", "I've just scored 12", 19, 19, "I've just scored 12"},
                      Text{"accents", "caf\xC3\xA9", 4, 4, "caf\xC3\xA9"},
                      Text{"emoji", "\xF0\x9F\x8E\xAF!", 3, 2, "\xF0\x9F\x8E\xAF!"},
                      Text{"invalid_byte",
                           "a\xFF"
                           "b",
                           3, 3,
                           "a\xEF\xBF\xBD"
                           "b"},
                      Text{"truncated", "a\xE2\x82", 3, 3, "a\xEF\xBF\xBD\xEF\xBF\xBD"},
                      Text{"overlong_nul", "\xC0\x80", 2, 2, "\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(JniHelperTest, ClearsAPendingJavaException) {
    auto fail = engine::JniHelper::findStaticMethod(kProbe, "fail", "()V");
    ASSERT_TRUE(fail.has_value());
    // The result tells whether an exception was pending. This call must also log nothing, since
    // the count at the end allows one line for both calls.
    EXPECT_FALSE(engine::JniHelper::clearException(env_, "nothing pending"));
    env_->CallStaticVoidMethod(fail->javaClass(), fail->method());
    EXPECT_TRUE(engine::JniHelper::clearException(env_, "Probe.fail"));
    EXPECT_FALSE(env_->ExceptionCheck());
    EXPECT_EQ(logged_.size(), 1u);
}

} // namespace
