#pragma once
// A list of values, kept in order.

template <class T>
class List : public Container
{
public:
    List();
    void Append( const T& value );
    T& At( int index );
    int Size() const;

private:
    T* m_items;
    int m_size;
    int m_capacity;
};
