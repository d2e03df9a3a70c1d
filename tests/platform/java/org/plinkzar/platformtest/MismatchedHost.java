package org.plinkzar.platformtest;

import java.util.ArrayList;
import java.util.List;

/**
 * A host class whose methods have the right names but other signatures (so
 * the calls must be no-ops), and one right method that throws.
 */
public final class MismatchedHost {
    private static final List<String> calls = new ArrayList<>();

    private MismatchedHost() {}

    public static int isHeyzapAvailable() {
        calls.add("isHeyzapAvailable");
        return 1;
    }

    public static void showShareImageWithText(String text) {
        calls.add("showShareImageWithText");
    }

    public static void fetchHeyzapVideoAd(int placement) {
        calls.add("fetchHeyzapVideoAd");
    }

    public static void open_facebook() {
        calls.add("open_facebook");
        throw new IllegalStateException("no browser, thrown on purpose by the test");
    }

    public static void open_twitter() {
        calls.add("open_twitter");
    }

    public static String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }
}
