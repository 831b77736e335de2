/*
 * Two-parameter class template with a static method and a fixed-size array.
 */
#pragma once

template<class K, class V> class Map
{
public:
    V* Find( const K& key );
    void Insert( K key, V value );
    static Map* Create();
protected:
    int m_buckets[ 64 ];
};
