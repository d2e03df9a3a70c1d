package android.content;

/** Stand-in for the tests (see tests/android/standins/README.md). */
public class ActivityNotFoundException extends RuntimeException {
    private static final long serialVersionUID = 1L;
}
