#pragma once

#include "controls/module_window.h"
#include "shell/module_table.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

// A stand-in module window: it records its openings and closings, and can be
// told to refuse to close, as a module with unsaved work does.
class fake_module : public module_window {
public:
    explicit fake_module(const QString& key)
        : module_window({key, "FAKE " + key, key.toUpper(), true, false}) {}

    bool refuse_close = false;
    int openings = 0;
    // Keys of the windows that have closed, in closing order (all fakes).
    static inline QStringList closed_keys;

protected:
    void Event_Open() override { ++openings; }
    bool Event_CancelClose(bool) override { return refuse_close; }
    void Event_Close() override { closed_keys << window_key(); }
};

// Accessors for stand-in windows, one instance per key at a time, counting
// how many windows each key has had.
class fake_modules {
public:
    window_accessor accessor(const QString& key) {
        return [this, key]() -> module_window* {
            QPointer<fake_module>& window = live_[key];
            if (window.isNull() || window->has_closed()) {
                window = new fake_module(key);
                window->open();
                ++created_[key];
            }
            return window.data();
        };
    }
    fake_module* live(const QString& key) const {
        const QPointer<fake_module> window = live_.value(key);
        return window && !window->has_closed() ? window.data() : nullptr;
    }
    int created(const QString& key) const { return created_.value(key); }

private:
    QMap<QString, QPointer<fake_module>> live_;
    QMap<QString, int> created_;
};
