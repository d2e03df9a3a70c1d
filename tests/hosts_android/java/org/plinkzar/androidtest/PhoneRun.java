package org.plinkzar.androidtest;

import android.app.Activity;
import android.content.Intent;
import java.util.ArrayList;
import java.util.List;
import org.plinkzar.app.PlinkzarActivity;

/**
 * A phone's life of the host activity, played in a plain Java VM against the
 * game's library: the real activity (this subclass only passes the command
 * line that a phone leaves empty and answers the share sheet as a person
 * would), on the stand-ins of tests/android/standins. The calling thread is
 * the UI thread: it runs the tasks the activity posts until the game's main
 * function returns on SDL's thread.
 *
 * <p>What the host went through is kept in {@link #seen}: every share sheet
 * shown and every video shown, in order.
 */
public final class PhoneRun extends PlinkzarActivity {
    private static final List<String> seen = new ArrayList<>();

    private final String[] arguments;

    private PhoneRun(String[] arguments) {
        this.arguments = arguments.clone();
    }

    @Override
    protected String[] getArguments() {
        return arguments.clone();
    }

    /** The share sheet: seen, then closed as sent, later on the UI thread. */
    @Override
    public void startActivityForResult(Intent intent, int requestCode) {
        Intent shared = (Intent) intent.getExtra(Intent.EXTRA_INTENT);
        seen.add("share " + shared.getType() + " " + shared.getExtra(Intent.EXTRA_STREAM) + " "
                + shared.getExtra(Intent.EXTRA_TEXT));
        runOnUiThread(() -> onActivityResult(requestCode, RESULT_OK, null));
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
    public static int play(String[] arguments) throws InterruptedException {
        setRewardedVideos(new WatchedVideos());
        PhoneRun activity = new PhoneRun(arguments);
        activity.onActivityResult(REQUEST_SHARE, RESULT_OK, null);
        activity.onCreate(null);
        heyzapVideoCompleted("before the game", VIDEO_AVAILABLE);
        activity.onActivityResult(REQUEST_SHARE, RESULT_CANCELED, null);
        activity.onResume();
        while (activity.isMainRunning()) {
            Runnable task = Activity.takeUiTask(10);
            if (task != null) {
                task.run();
            }
        }
        activity.onDestroy();
        return activity.getMainStatus();
    }

    public static String[] seen() {
        return seen.toArray(new String[0]);
    }
}
