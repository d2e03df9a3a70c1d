package android.content;

/** Stand-in for the tests (see tests/hosts_android/standins/README.md). */
public class ActivityNotFoundException extends RuntimeException {
    private static final long serialVersionUID = 1L;
}
