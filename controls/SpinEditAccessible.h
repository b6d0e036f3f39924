#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class TSpinEdit;

// What a screen reader sees of a spin edit: a spin button named by its
// label, with its value and bounds; the field and the two arrows are its
// children.
class SpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpinEditAccessible(TSpinEdit* spinEdit);

    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    TSpinEdit* SpinEdit() const;
};
