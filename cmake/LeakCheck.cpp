// Built into every executable of the sanitizer build (see Warnings.cmake), nowhere else: what
// LeakSanitizer needs to check our code and name the system libraries it must leave alone.

// Libraries stay loaded until the process ends. The GL stack (SDL's EGL loader, the vendor library
// it picks, Mesa's driver) is opened and closed again with every window, and a leak report about a
// library that is no longer mapped can only say "<unknown module>", which no suppression can name.
// The game never reloads a library for its own sake, so keeping them costs nothing but address
// space.
extern "C" int dlclose(void*) {
    return 0;
}

// Leaks inside these system libraries are theirs to mend and not ours to hunt. Each is matched by
// its module name, so a leak of our own never hides behind one; add a library only with the reason.
extern "C" const char* __lsan_default_suppressions() {
    return
        // On X11 and Wayland SDL talks to the session bus (screen saver, input methods) through
        // libdbus, whose per-process buffers are freed only by dbus_shutdown(); SDL 2.26 never
        // calls it, since another part of the process may still use the bus.
        "leak:libdbus-1.so\n";
}

// The sanitizer runtime of this compiler can misjudge the layout of the dynamic TLS blocks that
// libraries opened later (the GL driver) get on this glibc, and then crashes while scanning them at
// exit ("Tracer caught signal 11"), failing a test that passed, depending only on where those
// blocks happen to land. Dynamic TLS is left unscanned; every thread-local of our own code is in
// the static TLS of the executable and its libraries, which is still scanned.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
