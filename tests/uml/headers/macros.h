/*
 * Widget declared among macros, a conditional member and Qt signal and slot labels, showing what
 * the import keeps of each.
 */
#ifndef MACROS_H
#define MACROS_H

#include "export.h"

#define MAX_ITEMS 16
#define DECLARE_THING( name ) int name##_thing

class Widget : public QObject
{
    Q_OBJECT
    DECLARE_THING( m_a )
#ifdef WITH_EXTRAS
    int m_extra;
#endif

public:
    afx_msg void OnPaint();
    explicit Widget( QWidget* parent = nullptr );
    int Items[ MAX_ITEMS ];

signals:
    void changed();

public slots:
    void refresh();
};

#endif // MACROS_H
