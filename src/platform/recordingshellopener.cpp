/*
 * Stands in as the installed opener from construction to destruction, noting each address in order
 * and answering with accepts.
 */
#include "platform/recordingshellopener.h"

RecordingShellOpener::RecordingShellOpener() {
    setShellOpener(this);
}

RecordingShellOpener::~RecordingShellOpener() {
    // An opener installed before this one is not put back.
    setShellOpener(nullptr);
}

bool RecordingShellOpener::open(const QUrl &url) {
    opened << url;
    return accepts;
}
