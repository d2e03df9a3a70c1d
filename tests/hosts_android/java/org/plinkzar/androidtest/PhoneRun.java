package org.plinkzar.androidtest;

import android.app.Activity;
import android.content.Intent;
import android.net.Uri;
import androidx.core.content.FileProvider;
import java.io.File;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import org.plinkzar.app.PlinkzarActivity;

/**
 * A phone's life of the host activity, played in a plain Java VM against the
 * game's library: the real activity (this subclass only passes the command
 * line that a phone leaves empty and plays the person at the share sheet),
 * on the stand-ins of tests/hosts_android/standins. The calling thread is
 * the UI thread: it runs the tasks the activity posts until the game's main
 * function returns on SDL's thread.
 *
 * <p>Each share meets the next of the sheets given to {@link #play}, then
 * "sent" once they run out:
 *
 * <ul>
 *   <li>"sent": the sheet is shown and closed as sent;
 *   <li>"refused": showing the sheet throws, as the system does when it
 *       refuses to start the chooser;
 *   <li>"lost": the picture is gone before the activity looks for it (the
 *       app's storage cleared meanwhile).
 * </ul>
 *
 * <p>What the host went through is kept in {@link #seen}, in order, one
 * entry per event with tab-separated fields: "share", the type, the file
 * behind the shared URI and the text of a sheet shown; "refused" for a sheet
 * that could not be shown; "lost" and the path of a picture removed;
 * "video" for a video shown; "crash" and the exception of a UI task that
 * threw (an app that a phone would have closed).
 */
public final class PhoneRun extends PlinkzarActivity {
    private static final List<String> seen = new ArrayList<>();

    private final String[] arguments;
    private final List<String> sheets;
    private final File picture;

    private PhoneRun(String[] arguments, String[] sheets) {
        this.arguments = arguments.clone();
        this.sheets = new ArrayList<>(Arrays.asList(sheets));
        String folder = ".";
        for (int i = 0; i + 1 < arguments.length; ++i) {
            if (arguments[i].equals("--data-dir")) {
                folder = arguments[i + 1];
            }
        }
        this.picture = new File(folder, "snapshot.png");
    }

    @Override
    protected String[] getArguments() {
        return arguments.clone();
    }

    private String nextSheet() {
        return sheets.isEmpty() ? "sent" : sheets.get(0);
    }

    /** The share sheet, on the UI thread: as the next sheet says. */
    @Override
    public void startActivityForResult(Intent intent, int requestCode) {
        String sheet = nextSheet();
        if (!sheets.isEmpty()) {
            sheets.remove(0);
        }
        if (sheet.equals("refused")) {
            seen.add("refused");
            throw new SecurityException("the chooser may not be started");
        }
        Intent shared = (Intent) intent.getExtra(Intent.EXTRA_INTENT);
        File file = FileProvider.fileOf((Uri) shared.getExtra(Intent.EXTRA_STREAM));
        seen.add("share\t" + shared.getType() + "\t" + file + "\t"
                + shared.getExtra(Intent.EXTRA_TEXT));
        runOnUiThread(() -> onActivityResult(requestCode, RESULT_OK, null));
    }

    /** Before each UI task: a picture that is to be lost goes. */
    private void loseThePicture() {
        if (nextSheet().equals("lost") && picture.isFile() && picture.delete()) {
            sheets.remove(0);
            seen.add("lost\t" + picture.getPath());
        }
    }

    /** A video service whose videos load at once and are watched to the end. */
    private static final class WatchedVideos implements RewardedVideos {
        private volatile boolean loaded = false;

        @Override
        public void fetch(Activity activity, Runnable onAvailable) {
            loaded = true;
            onAvailable.run();
        }

        @Override
        public boolean isAvailable() {
            return loaded;
        }

        @Override
        public void show(Activity activity, Outcome outcome) {
            seen.add("video");
            loaded = false;
            outcome.watched();
        }
    }

    /**
     * Makes a report before the library is even loaded (its native method is
     * missing then: one log line, no crash), creates the activity, makes two
     * reports before the game runs (a video ready, a share that ended),
     * resumes it (which starts the game) and runs the UI thread until the
     * game ends. Returns SDL_main's status.
     */
    public static int play(String[] arguments, String[] sheets) throws InterruptedException {
        setRewardedVideos(new WatchedVideos());
        PhoneRun activity = new PhoneRun(arguments, sheets);
        activity.onActivityResult(REQUEST_SHARE, RESULT_OK, null);
        activity.onCreate(null);
        heyzapVideoCompleted("before the game", VIDEO_AVAILABLE);
        activity.onActivityResult(REQUEST_SHARE, RESULT_CANCELED, null);
        activity.onResume();
        while (activity.isMainRunning()) {
            Runnable task = Activity.takeUiTask(10);
            if (task != null) {
                activity.loseThePicture();
                try {
                    task.run();
                } catch (RuntimeException e) {
                    seen.add("crash\t" + e);
                }
            }
        }
        activity.onDestroy();
        return activity.getMainStatus();
    }

    public static String[] seen() {
        return seen.toArray(new String[0]);
    }
}
