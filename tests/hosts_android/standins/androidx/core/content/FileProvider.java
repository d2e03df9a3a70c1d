package androidx.core.content;

import android.content.Context;
import android.net.Uri;
import java.io.File;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * Stand-in for the tests (see tests/hosts_android/standins/README.md): a
 * content URI of the file under the authority, as the real provider gives
 * for a file in a folder its paths file exposes, and the file behind such a
 * URI, which is what an app the picture is shared with reads.
 */
public class FileProvider {
    private static final Map<String, File> files = new ConcurrentHashMap<>();

    public static Uri getUriForFile(Context context, String authority, File file) {
        Uri uri = Uri.parse("content://" + authority + "/shared/" + file.getName());
        files.put(uri.toString(), file.getAbsoluteFile());
        return uri;
    }

    /** Stand-in only: the file a URI of this provider names, or null. */
    public static File fileOf(Uri uri) {
        return uri != null ? files.get(uri.toString()) : null;
    }
}
