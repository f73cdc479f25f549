#pragma once

#include <QObject>

#include <memory>

class ComboBoxPopupResizerPrivate;
class QAbstractItemModel;
class QComboBox;

// Keeps an open combo box popup as tall as its rows while rows come and go:
// the last visible row's place is recorded before a change and the popup
// grows or shrinks by how far it moved once the model has settled; a popup
// left without rows is hidden. Only popups of combo boxes adjusting to their
// contents are touched. Lives as long as its combo box. GUI thread.
class ComboBoxPopupResizer : public QObject
{
    Q_OBJECT
public:
    explicit ComboBoxPopupResizer(QComboBox *comboBox);
    ~ComboBoxPopupResizer() override;

    // Follows another model; the owner calls it when it replaces the combo
    // box's model.
    void setModel(QAbstractItemModel *model);

private:
    std::unique_ptr<ComboBoxPopupResizerPrivate> d;
    friend class ComboBoxPopupResizerPrivate;
};
