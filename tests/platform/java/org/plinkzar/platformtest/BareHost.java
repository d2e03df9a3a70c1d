package org.plinkzar.platformtest;

/** A host class without any host method: every call must be a no-op. */
public final class BareHost {
    private BareHost() {}
}
