#ifndef SHAPE_H
#define SHAPE_H

/* Shapes of the drawing: { every shape } has a position
   and can draw itself. */

#include <string>

class CDC;
class Canvas;

class Shape : public Drawable, protected Named
{
    int m_id;               // { not a body }
    static int m_count;
    double m_corners[4];

protected:
    std::string m_name;
    Point* m_anchor;

public:
    Shape();
    Shape( int id, const std::string& name = "" );
    virtual ~Shape();

    virtual void Draw( CDC *pDC ) const = 0;
    virtual double Area() const;
    static int Count();
    void MoveBy( int dx, int dy );
    bool Contains( const Point &pt, double tolerance=0.5 ) const;
    void Attach( Canvas* canvas, int& slot );
};

#endif
