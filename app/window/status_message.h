#pragma once
// What the status line says, kept as a value, a kind and what it names, so
// that the line can be said again in another language.

#include <QString>
#include <QStringList>

#include "detection/detect_thread.h"

struct status_message {
    enum class kind {
        ready,              // "Hazır."
        refreshed,          // the numbers of keyboard and mouse slots listed
        copied,             // what went to the clipboard, on one line
        devices_changed,
        listening_started,
        keyboard_listening,
        mouse_listening,
        listening_not_started,  // the driver's text
        listening_stopped,      // the driver's text
        keyboard_found,         // the slot
        mouse_found,            // the slot
        watching,               // the slot
        watch_ended,            // the slot and the strokes seen
        watch_stopped,          // the driver's text
    };
    kind what = kind::ready;
    QStringList arguments;        // numbers in decimal, texts as they are
    bool list_refreshed = false;  // a refresh that waited for a test's end followed it

    static status_message of(kind what, QStringList arguments = {}) { return {what, std::move(arguments), false}; }
    // What a detection worker's news says.
    static status_message of(DetectThread::news news, const QString& driver_text);
};

// The message in the language in use.
QString status_text(const status_message& message);
