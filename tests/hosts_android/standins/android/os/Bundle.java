package android.os;

/** Stand-in for the tests (see tests/hosts_android/standins/README.md). */
public final class Bundle {}
