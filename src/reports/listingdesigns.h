#pragma once

#include "reports/engine/registerlisting.h"
#include "reports/reportlayout.h"

#include <vector>

// What sets one register listing apart from the others: its table, the grid's columns, the printed
// columns and every caption, each as [Thai design, English, Lao] (an empty Lao list keeps the Thai).
struct ListingDesign {
    ListingKind kind;
    const char *title[3];
    std::vector<const char *> search[3]; // the search-by items
    std::vector<const char *> order[3];  // the order-by items
    std::vector<const char *> gridFields;
    std::vector<const char *> gridTitles[3];
    std::vector<const char *> gridMoney; // grid fields shown as amounts
    int hiddenGridColumn;                // -1: none
    QList<LayoutColumn> layout;
    std::vector<const char *> layoutCaptions[3];
    // The columns a grid click copies into the search box, by search item.
    const char *nameField;
    const char *codeField;
    const char *groupField;
    const char *provinceField;
};

const ListingDesign &CustomerListingDesign();
const ListingDesign &SupplierListingDesign();
const ListingDesign &StaffListingDesign();
