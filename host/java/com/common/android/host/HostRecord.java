package com.common.android.host;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

/**
 * Every call the game made into the host, as "Class.method(arg, arg)", for tests to read;
 * a call from another thread than the game's main thread ends with " on <thread name>".
 */
public final class HostRecord {
    private static final List<String> calls = new ArrayList<>();

    private HostRecord() {}

    public static void add(String owner, String method, Object... args) {
        StringBuilder line = new StringBuilder(owner).append('.').append(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) {
                line.append(", ");
            }
            line.append(describe(args[i]));
        }
        line.append(')');
        String thread = Thread.currentThread().getName();
        if (!"main".equals(thread)) {
            line.append(" on ").append(thread);
        }
        synchronized (calls) {
            calls.add(line.toString());
        }
    }

    public static String[] snapshot() {
        synchronized (calls) {
            return calls.toArray(new String[0]);
        }
    }

    public static void clear() {
        synchronized (calls) {
            calls.clear();
        }
    }

    // Maps print sorted so a record reads the same whatever the hash order.
    private static String describe(Object value) {
        if (value instanceof Map<?, ?> map) {
            return new TreeMap<Object, Object>(map).toString();
        }
        return String.valueOf(value);
    }
}
