package android.app;

import android.content.Context;
import android.content.Intent;
import android.os.Bundle;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

/**
 * Stand-in for the tests (see tests/hosts_android/standins/README.md). The
 * UI thread is the thread that made the first activity; it runs the posted
 * tasks it takes with {@link #takeUiTask}, which only the tests call.
 *
 * <p>{@link #runOnUiThread} runs the task at once on the UI thread, as
 * Android does. From another thread it posts the task and, unlike Android,
 * waits until the UI thread has run it: the game's thread then goes on only
 * once the host has done what it was asked, so that a run repeats frame for
 * frame.
 */
public class Activity extends Context {
    public static final int RESULT_CANCELED = 0;
    public static final int RESULT_OK = -1;

    private static final BlockingQueue<Runnable> uiTasks = new LinkedBlockingQueue<>();
    private static volatile Thread uiThread;

    public Activity() {
        synchronized (Activity.class) {
            if (uiThread == null) {
                uiThread = Thread.currentThread();
            }
        }
    }

    protected void onCreate(Bundle savedInstanceState) {}

    protected void onResume() {}

    protected void onPause() {}

    protected void onDestroy() {}

    protected void onActivityResult(int requestCode, int resultCode, Intent data) {}

    public final void runOnUiThread(Runnable action) {
        if (Thread.currentThread() == uiThread) {
            action.run();
            return;
        }
        CountDownLatch done = new CountDownLatch(1);
        uiTasks.add(() -> {
            try {
                action.run();
            } finally {
                done.countDown();
            }
        });
        boolean interrupted = false;
        while (true) {
            try {
                done.await();
                break;
            } catch (InterruptedException e) {
                interrupted = true;
            }
        }
        if (interrupted) {
            Thread.currentThread().interrupt();
        }
    }

    public void startActivity(Intent intent) {}

    public void startActivityForResult(Intent intent, int requestCode) {}

    /** Stand-in only: the next task for the UI thread, or null after the wait. */
    public static Runnable takeUiTask(long waitMillis) throws InterruptedException {
        return uiTasks.poll(waitMillis, TimeUnit.MILLISECONDS);
    }
}
