#pragma once

// The creation scripts, compiled in from db/schema.sql and db/defaults.sql.
extern const char *const kSchemaSql;
extern const char *const kDefaultsSql;
