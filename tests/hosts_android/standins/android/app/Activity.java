package android.app;

import android.content.Context;
import android.content.Intent;
import android.os.Bundle;
import java.util.concurrent.BlockingQueue;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

/**
 * Stand-in for the tests (see tests/android/standins/README.md). The UI
 * thread is whichever thread takes the posted tasks with {@link
 * #takeUiTask}, which only the tests call.
 */
public class Activity extends Context {
    public static final int RESULT_CANCELED = 0;
    public static final int RESULT_OK = -1;

    private static final BlockingQueue<Runnable> uiTasks = new LinkedBlockingQueue<>();

    protected void onCreate(Bundle savedInstanceState) {}

    protected void onResume() {}

    protected void onPause() {}

    protected void onDestroy() {}

    protected void onActivityResult(int requestCode, int resultCode, Intent data) {}

    public final void runOnUiThread(Runnable action) {
        uiTasks.add(action);
    }

    public void startActivity(Intent intent) {}

    public void startActivityForResult(Intent intent, int requestCode) {}

    /** Stand-in only: the next task for the UI thread, or null after the wait. */
    public static Runnable takeUiTask(long waitMillis) throws InterruptedException {
        return uiTasks.poll(waitMillis, TimeUnit.MILLISECONDS);
    }
}
