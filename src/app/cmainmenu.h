#pragma once

#include "core/lang.h"
#include <QString>
#include <vector>

class Tmain;

// One entry of the main menu. The tree is built from the table in order: an entry whose name
// appears as another's parent becomes a submenu. A nameless entry is a separator line.
struct MainMenuItem {
    QString name;
    QString parent;          // empty: an entry of the menu bar
    QString design;          // the caption as designed (Thai)
    QString thai;            // Thai caption set at start where it differs from or restates the design
    QString english;         // empty: the Thai caption stays
    QString lao;             // empty: the Thai caption stays
    bool rightsBound;        // disabled until a login grants it (and again at logout)
    bool visible;            // hidden entries exist for the rights but are never shown
    void (Tmain::*action)(); // nullptr: choosing it does nothing
};

const std::vector<MainMenuItem> &MainMenuTable();

// The caption an entry shows in the screen language (an Unknown language keeps the design).
QString MenuCaption(const MainMenuItem &item, ScreenLanguage language);

// Outside addresses opened from the Help menu and the about window.
QString MakerWebAddress();
QString FormPaperWebAddress();
// The user manual, in the program's own folder.
QString ManualFileName();
