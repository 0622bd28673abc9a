#pragma once

#include <QElapsedTimer>

// Keeps a window painted while a long synchronous run holds the event loop:
// the run calls tick() as it goes (every page, say), and a few times a second
// the waiting paint events are handled. Input stays queued until the run
// ends, so nothing the operator clicks starts a second run inside the first.
class run_repaint {
public:
    run_repaint();
    void tick();

private:
    QElapsedTimer since_;
};
