#pragma once
// Makes the archived records readable from the user defaults: the catalogue
// entries, cities, provinces, sport types and transfer log records. Safe to
// call more than once; call it before reading stored records.

class KQModelArchiving {
public:
    static void registerClasses();
};
