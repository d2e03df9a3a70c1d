package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;
import java.io.File;

/**
 * Stand-in for the tests (see tests/hosts_android/standins/README.md): SDL's
 * activity in outline. onCreate loads the libraries; the first onResume
 * starts the main function on the "SDLThread", as SDL does once its surface
 * is ready; nativeRunMain is the native method libSDL2 registers on a phone
 * and the test registers here.
 */
public class SDLActivity extends Activity {
    private Thread sdlThread;
    private volatile int mainStatus = -1;

    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    protected String[] getArguments() {
        return new String[0];
    }

    protected String getMainFunction() {
        return "SDL_main";
    }

    /** The main library as a path in the library folder. */
    protected String getMainSharedObject() {
        String[] libraries = getLibraries();
        String folder = System.getProperty("java.library.path", ".").split(File.pathSeparator)[0];
        return new File(folder, System.mapLibraryName(libraries[libraries.length - 1])).getPath();
    }

    /** Loads the main library; on a computer the others are the system's. */
    public void loadLibraries() {
        String[] libraries = getLibraries();
        System.loadLibrary(libraries[libraries.length - 1]);
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        loadLibraries();
    }

    @Override
    protected void onResume() {
        super.onResume();
        if (sdlThread == null) {
            sdlThread = new Thread(() -> {
                mainStatus = nativeRunMain(getMainSharedObject(), getMainFunction(), getArguments());
            }, "SDLThread");
            sdlThread.start();
        }
    }

    public static native int nativeRunMain(String library, String function, Object arguments);

    /** Stand-in only: whether the main function still runs. */
    public boolean isMainRunning() {
        return sdlThread != null && sdlThread.isAlive();
    }

    /** Stand-in only: what the main function returned (-1 before). */
    public int getMainStatus() {
        return mainStatus;
    }
}
