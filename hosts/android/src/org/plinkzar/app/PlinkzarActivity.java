package org.plinkzar.app;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.os.Bundle;
import androidx.core.content.FileProvider;
import java.io.File;
import org.libsdl.app.SDLActivity;

/**
 * The host activity of the game. SDL's activity, which it extends, loads
 * the native libraries, makes the surface, runs the game's SDL_main on its
 * own thread (the engine's thread) and hands it the touches, the back key
 * and pause and resume. This class adds the host side of the game's bridge:
 * its static methods are the host methods the native side calls (on the
 * engine's thread), and it declares the two native methods through which it
 * reports back. Reports are made on the UI thread; the native side queues
 * them for the engine's thread, and keeps one that comes before the game
 * runs until it does.
 *
 * <p>The share sheet needs a FileProvider with the authority
 * "<package>.fileprovider" that exposes the app's files folder, where the
 * game writes its share picture (see AndroidManifest.xml). The rewarded
 * videos come from a {@link RewardedVideos} service that the app build
 * installs (the video-ad SDK's adapter); without one no video is ever
 * available.
 */
public class PlinkzarActivity extends SDLActivity {
    /**
     * The native libraries SDL's activity loads, in this order: SDL itself,
     * then the game, whose SDL_main it runs (the last one is the main one).
     */
    static final String[] LIBRARIES = {"SDL2", "plinkzar"};

    /** Report codes of heyzapVideoCompleted. */
    public static final int VIDEO_COMPLETED = 0;
    public static final int VIDEO_CANCELLED = 1;
    public static final int VIDEO_ENDED = 2;
    public static final int VIDEO_AVAILABLE = 5;

    /** The request code of the share sheet, whose result ends a share. */
    public static final int REQUEST_SHARE = 0x5a1;
    private static final String VIDEO_TAG = "heyzap";
    private static final String FACEBOOK_PAGE = "https://www.facebook.com/plinkzar";
    private static final String TWITTER_PAGE = "https://twitter.com/plinkzar";

    /** A rewarded-video service. Its methods are called on the UI thread. */
    public interface RewardedVideos {
        /** Starts loading a video; calls onAvailable once one is ready. */
        void fetch(Activity activity, Runnable onAvailable);

        /** True when a video is loaded; may be called from any thread. */
        boolean isAvailable();

        /** Shows the loaded video and reports exactly one outcome. */
        void show(Activity activity, Outcome outcome);

        /** How a shown video ended. */
        interface Outcome {
            void watched();

            void closedEarly();

            void endedOtherwise();
        }
    }

    private static final RewardedVideos NO_VIDEOS = new RewardedVideos() {
        @Override
        public void fetch(Activity activity, Runnable onAvailable) {}

        @Override
        public boolean isAvailable() {
            return false;
        }

        @Override
        public void show(Activity activity, Outcome outcome) {
            outcome.endedOtherwise();
        }
    };

    private static volatile PlinkzarActivity current;
    private static volatile RewardedVideos videos = NO_VIDEOS;

    /** Installs the rewarded-video service (null: none). */
    public static void setRewardedVideos(RewardedVideos service) {
        videos = service != null ? service : NO_VIDEOS;
    }

    @Override
    protected String[] getLibraries() {
        return LIBRARIES.clone();
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = this;
    }

    @Override
    protected void onResume() {
        super.onResume();
        current = this;
    }

    @Override
    protected void onDestroy() {
        if (current == this) {
            current = null;
        }
        super.onDestroy();
    }

    // Host methods, called by the native bridge on the engine's thread.

    public static void showShareImageWithText(final String text, final String imagePath) {
        if (!onUiThread(activity -> activity.share(text, imagePath))) {
            reportShare(false);
        }
    }

    public static void fetchHeyzapVideoAd() {
        onUiThread(activity -> videos.fetch(activity, () -> reportVideo(VIDEO_AVAILABLE)));
    }

    public static boolean isHeyzapAvailable() {
        return videos.isAvailable();
    }

    public static void showHeyzapVideoAdWithCallBack() {
        boolean posted = onUiThread(activity -> {
            if (!videos.isAvailable()) {
                reportVideo(VIDEO_ENDED);
                return;
            }
            videos.show(activity, new RewardedVideos.Outcome() {
                @Override
                public void watched() {
                    reportVideo(VIDEO_COMPLETED);
                }

                @Override
                public void closedEarly() {
                    reportVideo(VIDEO_CANCELLED);
                }

                @Override
                public void endedOtherwise() {
                    reportVideo(VIDEO_ENDED);
                }
            });
        });
        if (!posted) {
            reportVideo(VIDEO_ENDED);
        }
    }

    public static void open_facebook() {
        onUiThread(activity -> activity.openPage(FACEBOOK_PAGE));
    }

    public static void open_twitter() {
        onUiThread(activity -> activity.openPage(TWITTER_PAGE));
    }

    // Native methods, implemented by the game. Callable from any thread; the
    // game hears them on its own thread at its next frame.

    public static native void onShareDidFinish(boolean success);

    public static native void heyzapVideoCompleted(String tag, int state);

    // Every share ends with exactly one report, whatever the outcome: the
    // game keeps its input off until it hears it. The sheet's result is the
    // report of a sheet that was shown; a sheet that cannot be shown is
    // reported at once.

    @Override
    protected void onActivityResult(int requestCode, int resultCode, Intent data) {
        super.onActivityResult(requestCode, resultCode, data);
        if (requestCode == REQUEST_SHARE) {
            reportShare(resultCode == RESULT_OK);
        }
    }

    private void share(String text, String imagePath) {
        // A picture that is not there (storage cleared, a bad path) would
        // give the receiving app nothing to read: no sheet at all.
        File file = imagePath != null ? new File(imagePath) : null;
        if (file == null || !file.isFile()) {
            System.err.println("PlinkzarActivity: no share picture at " + imagePath);
            reportShare(false);
            return;
        }
        try {
            Uri picture = FileProvider.getUriForFile(this, getPackageName() + ".fileprovider",
                    file);
            Intent send = new Intent(Intent.ACTION_SEND)
                    .setType("image/png")
                    .putExtra(Intent.EXTRA_STREAM, picture)
                    .putExtra(Intent.EXTRA_TEXT, text != null ? text : "")
                    .addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
            startActivityForResult(Intent.createChooser(send, null), REQUEST_SHARE);
        } catch (RuntimeException e) {
            // No app to share with, a picture outside the provider's folder,
            // a refusal of the system: the share is over before it began.
            System.err.println("PlinkzarActivity: the share sheet cannot be shown: " + e);
            reportShare(false);
        }
    }

    private void openPage(String url) {
        try {
            startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(url)));
        } catch (ActivityNotFoundException e) {
            // No browser: nothing comes back to the game for a page anyway.
        }
    }

    /** Work for the UI thread, given the activity it was posted to. */
    private interface ActivityTask {
        void run(PlinkzarActivity activity);
    }

    /** Runs task on the UI thread of the current activity; false without one. */
    private static boolean onUiThread(final ActivityTask task) {
        final PlinkzarActivity activity = current;
        if (activity == null) {
            return false;
        }
        activity.runOnUiThread(() -> task.run(activity));
        return true;
    }

    // A native method the library lacks (an old or wrong build) is one log
    // line and no report, never a crash of the app.

    private static void reportShare(boolean success) {
        try {
            onShareDidFinish(success);
        } catch (UnsatisfiedLinkError e) {
            System.err.println("PlinkzarActivity: no native onShareDidFinish: " + e.getMessage());
        }
    }

    private static void reportVideo(int state) {
        try {
            heyzapVideoCompleted(VIDEO_TAG, state);
        } catch (UnsatisfiedLinkError e) {
            System.err.println("PlinkzarActivity: no native heyzapVideoCompleted: " + e.getMessage());
        }
    }
}
