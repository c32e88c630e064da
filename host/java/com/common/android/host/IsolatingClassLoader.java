package com.common.android.host;

import java.net.URL;
import java.net.URLClassLoader;

/**
 * Loads the classes of one jar ahead of the class path, so a test can stand a different
 * version of a host class (same name) beside the real one.
 */
public final class IsolatingClassLoader extends URLClassLoader {
    public IsolatingClassLoader(URL jar) {
        super(new URL[] {jar}, HostActivity.class.getClassLoader());
    }

    @Override
    protected Class<?> loadClass(String name, boolean resolve) throws ClassNotFoundException {
        synchronized (getClassLoadingLock(name)) {
            Class<?> c = findLoadedClass(name);
            if (c == null && findResource(name.replace('.', '/') + ".class") != null) {
                c = findClass(name);
            }
            if (c == null) {
                return super.loadClass(name, resolve);
            }
            if (resolve) {
                resolveClass(c);
            }
            return c;
        }
    }
}
