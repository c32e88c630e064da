package com.common.android.host;

import java.util.ArrayList;
import java.util.List;

/**
 * Host events wait here until the engine's main thread pumps them, as a phone's host posts
 * them to the game's thread. Delays count in game time: the pump passes the engine clock.
 */
public final class HostEvents {
    private static final class Pending {
        double remaining;
        final String name;
        final Runnable action;

        Pending(double remaining, String name, Runnable action) {
            this.remaining = remaining;
            this.name = name;
            this.action = action;
        }
    }

    private static final List<Pending> queue = new ArrayList<>();
    private static double lastNow = Double.NaN;

    private HostEvents() {}

    public static void post(double delaySeconds, String name, Runnable action) {
        synchronized (queue) {
            queue.add(new Pending(Math.max(0, delaySeconds), name, action));
        }
    }

    public static int pendingCount() {
        synchronized (queue) {
            return queue.size();
        }
    }

    public static void clear() {
        synchronized (queue) {
            queue.clear();
        }
    }

    /** Runs, in posting order, every event that is due; events posted meanwhile wait a frame. */
    public static void pump(double now) {
        List<Pending> due = new ArrayList<>();
        synchronized (queue) {
            // A clock that went back (a test reset it) does not make anything wait longer.
            double dt = Double.isNaN(lastNow) || now < lastNow ? 0 : now - lastNow;
            lastNow = now;
            for (Pending p : queue) {
                p.remaining -= dt;
            }
            queue.removeIf(p -> {
                if (p.remaining <= 1e-9) {
                    due.add(p);
                    return true;
                }
                return false;
            });
        }
        for (Pending p : due) {
            try {
                p.action.run();
            } catch (Throwable t) {
                System.err.println("[host] event " + p.name + " failed: " + t);
            }
        }
    }
}
