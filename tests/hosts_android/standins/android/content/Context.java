package android.content;

/** Stand-in for the tests (see tests/hosts_android/standins/README.md). */
public class Context {
    public String getPackageName() {
        return "org.plinkzar.app";
    }
}
