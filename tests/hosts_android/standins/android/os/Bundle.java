package android.os;

/** Stand-in for the tests (see tests/android/standins/README.md). */
public final class Bundle {}
