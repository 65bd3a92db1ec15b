#pragma once
// The filter sheet's listener kind (the venue list).

class KQFilterViewDelegete {
public:
    virtual ~KQFilterViewDelegete() = default;
    virtual void removeFilterView() = 0;
};
