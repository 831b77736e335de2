// Defaults and types that hold the separators of the page file's records.
#pragma once

template <char C> struct Tag {};

class Marks
{
public:
	void Put( char c = '#' );
	void Hash( Tag<'#'> h = Tag<'#'>() );
	void Mail( const char* at = "a@b" );
	void Pipe( char bar = '|', char semi = ';' );
	void Money( const char* unit = "$" );
	Tag<'#'> Find( Tag<'@'> key, Tag<'|'> alt );
	Tag<';'> Last( Tag<'$'> from );
	std::pair<int,char> Pair( char comma = ',' );

protected:
	char m_hash = '#';
	Tag<'@'> m_at;
	int m_bar[ N|1 ];
};
