#pragma once
// The city picker's listener kind: told once the picker has closed after a
// choice.

class ChooseCityDelegate {
public:
    virtual ~ChooseCityDelegate() = default;
    virtual void chooseCityFinished() {}
};
