package org.plinkzar.enginetest;

/** Static methods for the JNI helper's tests to find and call. */
public final class Probe {
    private Probe() {}

    public static int twice(int value) {
        return 2 * value;
    }

    public static int utf16Length(String text) {
        return text.length();
    }

    public static int codePointCount(String text) {
        return text.codePointCount(0, text.length());
    }

    public static String echo(String text) {
        return text;
    }

    public static Thread currentThread() {
        return Thread.currentThread();
    }

    public static boolean isAlive(Thread thread) {
        return thread.isAlive();
    }

    public static void fail() {
        throw new IllegalStateException("thrown on purpose by the test");
    }

    public int instanceMethod() {
        return 1;
    }
}
