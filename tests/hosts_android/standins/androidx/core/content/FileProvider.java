package androidx.core.content;

import android.content.Context;
import android.net.Uri;
import java.io.File;

/**
 * Stand-in for the tests (see tests/android/standins/README.md): a content
 * URI of the file under the authority, as the real provider gives for a
 * file in a folder its paths file exposes.
 */
public class FileProvider {
    public static Uri getUriForFile(Context context, String authority, File file) {
        return Uri.parse("content://" + authority + "/shared/" + file.getName());
    }
}
