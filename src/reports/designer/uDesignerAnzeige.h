#pragma once

#include <QMap>
#include <QWidget>

class QTableWidget;

// A field item's display values: which field value prints as what ("True" as "ja"), as a
// table with buttons to add and remove rows. Geaendert follows every edit of the entries;
// a row just added is no entry until it holds something.
class TDesignerAnzeige : public QWidget {
    Q_OBJECT

public:
    // aName and aHinweis go to the table, aBeschriftung stands above it.
    TDesignerAnzeige(const QString &aName, const QString &aBeschriftung, const QString &aHinweis,
                     QWidget *aParent = nullptr);

    QMap<QString, QString> Anzeige() const;
    void setAnzeige(const QMap<QString, QString> &aAnzeige);

signals:
    void Geaendert();

private:
    void ZeileNeu();
    void ZeileWeg();

    QTableWidget *twAnzeige;
};
