#pragma once

#include "print/bandedreport.h"

struct DataTable;

// The printed product list: A4 portrait, a page header of title and column captions on every page,
// one line per product of the list as it stands, two rules at the foot of each page, no totals.
// The title and, on the Lao screen, the captions follow the screen language when the report starts.
void SetUpProductListReport(BandedReport &RLReport1);
// The rows the report prints: the product list's fields (see ProductListFields).
DocumentSnapshot ProductListSnapshot(const DataTable &list);
